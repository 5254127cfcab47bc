// The key map of the Setup window in the real program under Xvfb, started in-process, driven
// with real X input from a second thread: Preset 5 (zone 1 on keys 40..42) chosen, a drag from
// key 40 to 45, a Ctrl-click, an Alt-click with moves, a double click opening the Zone editor
// (closed again with Ctrl-W), then Undo, Redo, Copy, another layer, Paste and Clear through their keys. Each step waits
// until the keys show it was taken; the key map and the notes posted are checked once the
// program has quit, and the window's picture is kept and compared with the key layout.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/windows/WindowRegistry.h"
#include "data/libraries/ClearLibraries.h"
#include "data/libraries/Libraries.h"
#include "data/records/ColourTables.h"
#include "data/records/PresetDefaults.h"
#include "data/records/ZoneRecord.h"
#include "midi/queues/MidiMonitor.h"
#include "platform/Clock.h"
#include "tests/app/AppFixture.h"
#include "tests/app_x11/InProcessDriver.h"
#include "tests/app_x11/SetupOnScreen.h"
#include "ui/setup/KeyGeometry.h"

namespace {

constexpr int kFirstShownKey = 36;

// A point well inside key `key` of the shown keyboard (window coordinates).
struct KeyAt {
  int h, v;
};
KeyAt KeyPoint(int key, bool top = false) {
  const KeyShape shape = KeyShapeOf(static_cast<int16_t>(3 + key - kFirstShownKey));
  const Rect r = shape.black ? shape.upper : shape.lower;
  return {(r.left + r.right) / 2, top ? shape.upper.top : (r.top + r.bottom) / 2};
}

struct Seen : DriverSteps {
  uint32_t zoneColour = 0;  // a mapped key's pixel, seen after the drag
  uint32_t draggedKey = 0, clearedKey = 0;
};

void Drive(Seen& seen) {
  BlockQuitSignals();
  XScreen screen;
  SetupOnScreen setup(screen);
  if (!setup.Find()) {
    seen.Step("find the desktop", false);
    return;
  }
  const auto pixel = [&](int key) { return setup.Pixel(KeyPoint(key).h, KeyPoint(key).v); };
  const auto move = [&](int key, bool top = false) { return "mousemove " + setup.Where(KeyPoint(key, top).h, KeyPoint(key, top).v); };
  const auto waitFor = [&](int key, const std::function<bool(uint32_t)>& shows) {
    return WaitUntil([&] { return shows(pixel(key)); }, kSetupDeadlineMs);
  };
  seen.Step("first drawing", WaitUntil([&] { return pixel(40) == 0xFFFFFF; }, kSetupDeadlineMs));
  // Preset 5 typed: its zone 1 colours keys 40..42.
  seen.Step("Preset 5", setup.Click(235, 18) && Xdotool("key BackSpace BackSpace") && Xdotool("type 5") &&
                            Xdotool("key Return") && waitFor(41, [](uint32_t c) { return c != 0xFFFFFF; }));
  seen.zoneColour = pixel(41);
  const auto mapped = [&](uint32_t c) { return c == seen.zoneColour; };
  const auto empty = [&](uint32_t c) { return c != seen.zoneColour; };
  // A drag from key 40 over 43 to 45.
  seen.Step("drag", Xdotool(move(40) + " mousedown 1 " + move(43) + " " + move(45) + " mouseup 1") &&
                        waitFor(45, mapped) && waitFor(44, mapped));
  // Ctrl-click clears key 41.
  seen.Step("ctrl-click", Xdotool("keydown ctrl " + move(41) + " click 1 keyup ctrl") && waitFor(41, empty));
  // Alt-click plays: the top edge of key 50, its middle, then key 52, released there. Each
  // movement waits until its notes were posted, as a hand is slower than xdotool.
  const auto posted = [](int16_t from, int events) {
    return WaitUntil([&] { return gMidiMonitorIndex.load() == (from + 4 * events) % kMidiMonitorBytes; },
                     kSetupDeadlineMs);
  };
  const int16_t ring = gMidiMonitorIndex.load();
  seen.Step("alt-click", Xdotool("keydown alt " + move(50, true) + " mousedown 1") && posted(ring, 1) &&
                             Xdotool(move(50)) && posted(ring, 3) && Xdotool(move(52)) && posted(ring, 5) &&
                             Xdotool("mouseup 1 keyup alt") && posted(ring, 6));
  // A double click on key 42 opens zone 1 in the Zone editor, in front, over the Setup
  // window's keys; closing it (Ctrl-W) brings the Setup window back.
  // The double click's first press must not be one itself: it comes a double-click time after
  // the Alt-click's release, or it would open the editor and its second press hit a pane there.
  seen.Step("past the double-click time", WaitUntil([] {
    return ReadOnMain<bool>([] { return TickCount() - gLastMouseUpTime > GetDblTime(); });
  }, kSetupDeadlineMs));
  seen.Step("double click", Xdotool(move(42) + " click --repeat 2 --delay 60 1") && waitFor(45, empty));
  seen.Step("Setup in front", Xdotool("key ctrl+w") && waitFor(42, mapped) && waitFor(45, mapped));
  // Key 43 cleared, then Undo and Redo alternate.
  seen.Step("ctrl-click 43", Xdotool("keydown ctrl " + move(43) + " click 1 keyup ctrl") && waitFor(43, empty));
  seen.Step("undo", Xdotool("key ctrl+z") && waitFor(43, mapped));
  seen.Step("redo", Xdotool("key ctrl+z") && waitFor(43, empty));
  // Copy, layer 2 (empty), Paste gives it layer 1's keys, Backspace clears them again.
  seen.Step("copy and layer 2", Xdotool("key ctrl+c") && setup.Click(118, 65) && waitFor(44, empty));
  seen.Step("paste", Xdotool("key ctrl+v") && waitFor(44, mapped) && waitFor(43, empty));
  seen.draggedKey = pixel(45);
  std::filesystem::create_directories(VORN_CAPTURES);
  setup.Picture(480, 276).save((std::string(VORN_CAPTURES) + "/key-map-x11.png").c_str());
  seen.Step("clear", Xdotool("key BackSpace") && waitFor(44, empty));
  seen.clearedKey = pixel(45);
  seen.Step("quit", QuitWithoutSaving(screen));
}

// The note events the monitor ring still holds, oldest first, as "90 32 00".
std::vector<std::string> MonitoredNotes() {
  std::vector<std::string> notes;
  const int16_t newest = gMidiMonitorIndex.load();
  for (int16_t i = 0; i < kMidiMonitorBytes; i = static_cast<int16_t>(i + 4)) {
    const MidiEvent e = MidiMonitorEntry(static_cast<int16_t>(newest + i));
    if ((e.status & 0xE0) != 0x80) continue;
    char text[16];
    std::snprintf(text, sizeof text, "%02x %02x %02x", e.status, e.data1, e.data2);
    notes.emplace_back(text);
  }
  return notes;
}

TEST(KeyMapX11, KeysAreMappedClearedPlayedOpenedAndUndoneInTheRealProgram) {
  EnableXlibThreads();
  TempFolder folder;
  PrepareSetupWindowRun(folder);
  if (HasFatalFailure()) return;
  gPresets[4] = AllocateNewPreset("Fifth", 0);
  for (int key = 40; key <= 42; ++key) {
    gPresets[4]->keyZone[0][key] = 1;
    gPresets[4]->rangeKey[0][key] = 40;
  }

  Seen seen;
  std::thread driver([&] { Drive(seen); });
  const int status = RunProgramHere();
  driver.join();
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(seen.failedSteps.empty()) << seen.failedSteps.front();

  ASSERT_GE(gZoneCount, 1);
  EXPECT_EQ(gCurrentPresetNumber.load(), 4);
  // Layer 1: the drag spread zone 1 to 45, key 41 and (after Undo and Redo) 43 cleared.
  for (int key : {40, 42, 44, 45}) {
    EXPECT_EQ(gCurrentPreset.keyZone[0][key], 1) << key;
    EXPECT_EQ(gCurrentPreset.keyZonePointer[0][key], gZones[0]) << key;
    EXPECT_EQ(gCurrentPreset.rangeKey[0][key], 40) << key;
  }
  for (int key : {41, 43, 46}) EXPECT_EQ(gCurrentPreset.keyZone[0][key], 0) << key;
  EXPECT_EQ(gCurrentPreset.layerUsed[0], 1);
  // Layer 2: pasted, then cleared.
  for (int key = 0; key < kKeyCount; ++key) EXPECT_EQ(gCurrentPreset.keyZone[1][key], 0) << key;
  EXPECT_EQ(gCurrentPreset.layerUsed[1], 0);
  // The Alt-click's notes on channel 1: velocity 0 at the top edge, then each move.
  const std::vector<std::string> notes = MonitoredNotes();
  ASSERT_GE(notes.size(), 4u);
  EXPECT_EQ(notes[0], "90 32 00");
  EXPECT_EQ(notes[1], "80 32 40");
  EXPECT_EQ(notes[notes.size() - 1], "80 34 40");
  EXPECT_EQ(notes[notes.size() - 2].substr(0, 5), "90 34");
  // The picture against the layout: a dragged key in zone 1's colour, cleared keys white.
  const RGBColor c = gZoneColours[ColourEntryOf(gZones[0]->colour)];
  const uint32_t colour = (static_cast<uint32_t>(c.red >> 8) << 16) | (static_cast<uint32_t>(c.green >> 8) << 8) | (c.blue >> 8u);
  EXPECT_EQ(seen.zoneColour, colour);
  EXPECT_EQ(seen.draggedKey, colour);
  EXPECT_EQ(seen.clearedKey, 0xFFFFFFu);
  const QImage picture((std::string(VORN_CAPTURES) + "/key-map-x11.png").c_str());
  ASSERT_FALSE(picture.isNull());
  const KeyAt k44 = KeyPoint(44);
  EXPECT_EQ(picture.pixel(k44.h, k44.v) & 0xFFFFFF, colour) << "the black key 44 in the zone's colour";

  ReleaseWindowSlots();
  ClearAllLibraries();
  FreePresetRecord(gPresets[0]);
  gPresets[0] = nullptr;
  FreePresetRecord(gPresets[4]);
  gPresets[4] = nullptr;
}

}  // namespace
