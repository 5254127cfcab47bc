// The computer keyboard as a MIDI keyboard with real X input under Xvfb: Caps Lock toggled by
// xdotool, the mode following on the periodic task, a held repeating digit through the X
// server's own auto-repeat and a latch letter, the notes taken at the note queue.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/InitWindows.h"
#include "app/MainEventLoop.h"
#include "app/PeriodicTask.h"
#include "data/setup/KeyboardMap.h"
#include "data/setup/PreferenceSettings.h"
#include "data/setup/SetupSession.h"
#include "midi/keyboard/KeyboardMidi.h"
#include "midi/queues/MidiQueues.h"
#include "platform/Clock.h"
#include "platform/ui/events/Events.h"
#include "platform/ui/events/PeriodicTask.h"
#include "platform/ui/windows/Desktop.h"
#include "tests/app_x11/XScreen.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kDeadlineMs = 10000;
constexpr uint8_t kDigitOne = 37;
constexpr uint8_t kLetterA = 48;

struct Note {
  uint8_t key, velocity;
};

// What the main thread saw, for the xdotool thread to wait on.
std::mutex gNotesLock;
std::vector<Note> gNotes;
std::atomic<int> gNoteCount{0};
std::atomic<int> gMode{0};
std::atomic<int> gLayerDigit{0};

int NoteCount() { return gNoteCount.load(); }

// The program's tick, then what it did published.
void Tick() {
  PeriodicTask();
  MidiEvent e;
  std::lock_guard<std::mutex> lock(gNotesLock);
  while (PopEvent(gNoteQueue, e)) gNotes.push_back({e.data1, e.data2});
  gNoteCount = static_cast<int>(gNotes.size());
  gMode = gKeyboardMidiMode;
  gLayerDigit = gLayerDigitPending;
}

TEST(KeyboardMidiX11, CapsLockMakesTheRealKeyboardPlayAndARepeatingDigitRetriggersOnTheServersRepeat) {
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  TempFolder folder;
  setenv("XDG_CONFIG_HOME", folder.path.c_str(), 1);
  ASSERT_TRUE(OpenDesktop(1024, 768));
  ASSERT_TRUE(InitWindows());
  gAppReady = 1;
  gRemoteControl.channel.store(15);
  gKeyboardMap.flags[27].autoRepeat = 1;  // "1" repeats
  ResetMidiQueues();
  InstallPeriodicTask(Tick, 5000);

  std::atomic<bool> done{false};
  std::atomic<bool> steps{true};
  int repeatsEnd = 0;
  std::thread driver([&] {
    XScreen screen;
    steps = screen.Open() && screen.WaitForWindow("Vorn X", kDeadlineMs);
    const ScreenPoint o = screen.Origin();
    steps = steps && Xdotool("mousemove " + std::to_string(o.x + 500) + " " + std::to_string(o.y + 700));
    steps = steps && Xdotool("key Caps_Lock") && WaitUntil([] { return gMode == 1; }, kDeadlineMs);
    steps = steps && Xdotool("keydown 1");
    // The first note and at least two of the server's repeats, each an end and a new start.
    steps = steps && WaitUntil([] { return NoteCount() >= 5; }, kDeadlineMs);
    steps = steps && Xdotool("keyup 1");
    steps = steps && WaitUntil([] {
              std::lock_guard<std::mutex> lock(gNotesLock);
              return !gNotes.empty() && gNotes.size() % 2 == 0 && gNotes.back().velocity == 0;
            }, kDeadlineMs);
    repeatsEnd = NoteCount();
    steps = steps && Xdotool("key a") && WaitUntil([&] { return NoteCount() == repeatsEnd + 1; }, kDeadlineMs);
    steps = steps && Xdotool("key a") && WaitUntil([&] { return NoteCount() == repeatsEnd + 2; }, kDeadlineMs);
    steps = steps && Xdotool("key Caps_Lock") && WaitUntil([] { return gMode == 0; }, kDeadlineMs);
    steps = steps && Xdotool("key 2") && WaitUntil([] { return gLayerDigit == 1; }, kDeadlineMs);
    done = true;
  });

  const uint32_t giveUp = TickCount() + 60 * 6 * kDeadlineMs / 1000;
  EventRecord event;
  while (!done && TickCount() < giveUp)
    if (WaitNextEvent(event, 6)) DispatchEvent(event);
  driver.join();
  RemovePeriodicTask();
  Tick();
  CloseDesktop();

  ASSERT_TRUE(steps.load());
  std::lock_guard<std::mutex> lock(gNotesLock);
  ASSERT_EQ(static_cast<int>(gNotes.size()), repeatsEnd + 2) << "nothing played after Caps Lock went up";
  ASSERT_GE(repeatsEnd, 6);
  // The digit: a start, then ends and starts in strict turns, and one end at the key-up.
  for (int i = 0; i < repeatsEnd; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(gNotes[i].key, kDigitOne);
    EXPECT_EQ(gNotes[i].velocity, i % 2 == 0 ? 127 : 0);
  }
  // The latch letter: its first press starts, its second ends.
  EXPECT_EQ(gNotes[repeatsEnd].key, kLetterA);
  EXPECT_EQ(gNotes[repeatsEnd].velocity, 127);
  EXPECT_EQ(gNotes[repeatsEnd + 1].key, kLetterA);
  EXPECT_EQ(gNotes[repeatsEnd + 1].velocity, 0);
}

}  // namespace
