// The computer keyboard's notes: key sequences against the notes they queue, the keys of the
// map, the keys still down when the mode ends, a map edited under a sounding note, latches
// cleared by ResetVoices, and the notes playing voices.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data/setup/KeyboardMap.h"
#include "data/setup/PreferenceSettings.h"
#include "engine/EngineControl.h"
#include "engine/EngineHooks.h"
#include "midi/keyboard/KeyboardMidi.h"
#include "midi/queues/MidiQueues.h"
#include "tests/midi/NoteScene.h"

namespace {

// Holds the three MIDI bytes of a queued event and leaves out its fourth field. The defaulted
// comparison lets whole sequences be compared with a single EXPECT_EQ.
struct Note {
  uint8_t status, key, velocity;
  bool operator==(const Note&) const = default;
};
using Notes = std::vector<Note>;

// The casts matter: a uint8_t streams as a character, so key 48 would appear as the digit 0 in a
// failure message.
std::ostream& operator<<(std::ostream& out, const Note& n) {
  return out << "{" << int(n.status) << "," << int(n.key) << "," << int(n.velocity) << "}";
}

// Pops until the queue is empty, so a second call returns only what was queued after the first.
// The tests use it both to read a result and to throw away leftovers.
Notes TakeNotes() {
  Notes notes;
  MidiEvent e;
  while (PopEvent(gNoteQueue, e)) notes.push_back({e.status, e.data1, e.data2});
  return notes;
}

// One step of a sequence: a key-down, key-up or auto-key of a character, Command held or not;
// the mode set; the latches cleared; or a change of the map.
enum class Act { kDown, kUp, kAuto, kAutoCommand, kModeOff, kModeOn, kClearLatches, kEdit };
// The character is left at 0 for steps that concern no key, and the function is filled in for
// kEdit alone; running a kEdit step without one would throw std::bad_function_call.
struct Step {
  Act act;
  uint8_t c = 0;
  std::function<void()> edit = {};
};

// The low byte of the message is the character and the next byte the key code. The key code is the
// same 0x26 for any character, so a handler that looked notes up by key code would mix the keys up
// and fail the sequences.
EventRecord KeyEvent(uint16_t what, uint8_t c, uint16_t modifiers = 0) {
  EventRecord event;
  event.what = what;
  event.message = c | (0x26u << 8);
  event.modifiers = modifiers;
  return event;
}

// A key-down is handed over as a bare character, while key-ups and auto-keys travel as event
// records, which is how the Command modifier reaches the auto-key handler.
void RunStep(const Step& s) {
  switch (s.act) {
    case Act::kDown:
      KeyboardMidiKeyDown(s.c);
      break;
    case Act::kUp:
      KeyboardMidiKeyUp(KeyEvent(kKeyUp, s.c));
      break;
    case Act::kAuto:
      HandleAutoKey(KeyEvent(kAutoKey, s.c));
      break;
    case Act::kAutoCommand:
      HandleAutoKey(KeyEvent(kAutoKey, s.c, kCommandKey));
      break;
    case Act::kModeOff:
      SetKeyboardMidiMode(0);
      break;
    case Act::kModeOn:
      SetKeyboardMidiMode(1);
      break;
    case Act::kClearLatches:
      ClearKeyboardLatches();
      break;
    case Act::kEdit:
      s.edit();
      break;
  }
}

class KeyboardMidiTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetMidiQueues();
    gRemoteControl.channel.store(15);  // no note here is a remote one
    InitKeyboardMidiMap();
    SetKeyboardMidiMode(1);
    // Drops whatever the setup itself queued, so that a test starts from an empty note queue.
    TakeNotes();
  }
  // The mode and the hook are global and outlive the fixture; both are put back so that a later
  // test in the same process does not inherit them.
  void TearDown() override {
    SetKeyboardMidiMode(0);
    SetKeyboardLatchHook(nullptr);
  }
};

// A note-on on the first channel. Endings carry this status too: the keyboard ends a note with a
// note-on of velocity 0, not with a 0x80 note-off.
constexpr uint8_t kOn = 0x90;

TEST(KeyboardMidiKeys, LettersAndDigitsAreTheMapsKeysAndNothingElse) {
  // The refused characters sit right at the edges of the ranges: '@' and '[' enclose the capitals,
  // '/' and ':' enclose the digits. 0xC1 is 'A' with the top bit set and would pass if that bit
  // were masked off.
  const struct {
    uint8_t c;
    int key;
  } cases[] = {{'A', 0}, {'M', 12}, {'Z', 25}, {'0', 26}, {'9', 35}, {'a', -1}, {'z', -1},
               {'@', -1}, {'[', -1}, {'/', -1}, {':', -1}, {'!', -1}, {0xC1, -1}};
  for (const auto& c : cases) EXPECT_EQ(KeyboardMidiKey(c.c), c.key) << c.c;
}

TEST_F(KeyboardMidiTest, KeySequencesQueueTheirNotes) {
  const struct Case {
    const char* name;
    // Map changes are steps of the sequence, because the map is set to its defaults before each
    // case and because some of them must fall between a press and its release. The index is the
    // key's: '1' is 26 + 1 = 27, 'D' is 3.
    std::vector<Step> steps;
    // The complete queue in order. In the repeating latch case each auto-key acts as a release
    // followed by a press. The first gives 0 for the release and 0 for the press that ends the
    // latch; the second gives 0 for the release and 127 for the press that starts the note again.
    Notes notes;
  } cases[] = {
      {"a letter latches by default: its key-up is ignored, the second press ends it",
       {{Act::kDown, 'A'}, {Act::kUp, 'A'}, {Act::kDown, 'A'}, {Act::kUp, 'A'}},
       {{kOn, 48, 127}, {kOn, 48, 0}}},
      {"the last letter plays 73",
       {{Act::kDown, 'Z'}, {Act::kDown, 'Z'}}, {{kOn, 73, 127}, {kOn, 73, 0}}},
      {"a digit does not latch: its key-up ends it",
       {{Act::kDown, '0'}, {Act::kUp, '0'}, {Act::kDown, '9'}, {Act::kUp, '9'}},
       {{kOn, 36, 127}, {kOn, 36, 0}, {kOn, 45, 127}, {kOn, 45, 0}}},
      {"a repeating digit held: each auto-key ends and starts it again",
       {{Act::kEdit, 0, [] { gKeyboardMap.flags[27].autoRepeat = 1; }}, {Act::kDown, '1'}, {Act::kAuto, '1'},
        {Act::kAuto, '1'}, {Act::kUp, '1'}},
       {{kOn, 37, 127}, {kOn, 37, 0}, {kOn, 37, 127}, {kOn, 37, 0}, {kOn, 37, 127}, {kOn, 37, 0}}},
      {"Command held stops the repeat",
       {{Act::kEdit, 0, [] { gKeyboardMap.flags[27].autoRepeat = 1; }}, {Act::kDown, '1'},
        {Act::kAutoCommand, '1'}, {Act::kUp, '1'}},
       {{kOn, 37, 127}, {kOn, 37, 0}}},
      {"a key without repeat ignores auto-keys",
       {{Act::kDown, '2'}, {Act::kAuto, '2'}, {Act::kUp, '2'}}, {{kOn, 38, 127}, {kOn, 38, 0}}},
      {"a repeating latch key alternates at the repeat rate",
       {{Act::kEdit, 0, [] { gKeyboardMap.flags[0].autoRepeat = 1; }}, {Act::kDown, 'A'}, {Act::kAuto, 'A'},
        {Act::kAuto, 'A'}},
       {{kOn, 48, 127}, {kOn, 48, 0}, {kOn, 48, 0}, {kOn, 48, 0}, {kOn, 48, 127}}},
      {"velocity 0 sends only velocity-0 notes",
       {{Act::kEdit, 0, [] { gKeyboardMap.entries[28].velocity = 0; }}, {Act::kDown, '2'}, {Act::kUp, '2'}},
       {{kOn, 38, 0}, {kOn, 38, 0}}},
      {"the key's channel gives the status",
       {{Act::kEdit, 0, [] { gKeyboardMap.entries[3].channel = 16; }}, {Act::kDown, 'D'}},
       {{0x9F, 51, 127}}},
      {"characters that are no key play nothing",
       {{Act::kDown, 'a'}, {Act::kDown, '!'}, {Act::kUp, 'a'}, {Act::kAuto, '!'}}, {}},
      {"out of the mode key-ups and auto-keys are ignored",
       {{Act::kEdit, 0, [] { gKeyboardMap.flags[29].autoRepeat = 1; }}, {Act::kModeOff}, {Act::kUp, '3'},
        {Act::kAuto, '3'}},
       {}},
      {"Caps Lock released under a held digit ends its note, and its key-up adds nothing",
       {{Act::kDown, '3'}, {Act::kDown, '4'}, {Act::kUp, '4'}, {Act::kModeOff}, {Act::kUp, '3'}},
       {{kOn, 39, 127}, {kOn, 40, 127}, {kOn, 40, 0}, {kOn, 39, 0}}},
      {"a latched note ends where it started though the map changed meanwhile",
       {{Act::kDown, 'B'},
        {Act::kEdit, 0, [] { gKeyboardMap.entries[1] = KeyMidiEntry{2, 60, 90}; }},
        {Act::kDown, 'B'},
        {Act::kDown, 'B'}},
       {{kOn, 49, 127}, {kOn, 49, 0}, {0x91, 60, 90}}},
      {"a held digit ends where it started though the map changed meanwhile",
       {{Act::kDown, '5'}, {Act::kEdit, 0, [] { gKeyboardMap.entries[31].note = 100; }}, {Act::kUp, '5'}},
       {{kOn, 41, 127}, {kOn, 41, 0}}},
      {"ResetVoices clears the latches: the next press starts the note again",
       {{Act::kDown, 'C'}, {Act::kClearLatches}, {Act::kDown, 'C'}}, {{kOn, 50, 127}, {kOn, 50, 127}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one global map, and several of them edit it or finish with a latch down, so
    // each starts from the defaults.
    InitKeyboardMidiMap();
    // Some cases switch the mode off as a step, and the next one would then have its key-ups and
    // auto-keys ignored.
    SetKeyboardMidiMode(1);
    TakeNotes();
    for (const Step& s : c.steps) RunStep(s);
    // Compares everything left in the queue, so a surplus note fails a case just as a missing one
    // does.
    EXPECT_EQ(TakeNotes(), c.notes);
  }
}

TEST_F(KeyboardMidiTest, ClearingTheLatchesClearsEveryOneOfTheHundredTwentyEight) {
  // Sets the latch on the whole array, although characters reach only keys 0 to 35; a clear that
  // stopped at the mapped keys would leave the rest set.
  for (KeyMidiFlags& f : gKeyboardMap.flags) f.latched = 1;
  ClearKeyboardLatches();
  for (const KeyMidiFlags& f : gKeyboardMap.flags) EXPECT_EQ(f.latched, 0);
}

TEST_F(KeyboardMidiTest, TheDefaultsPlayLettersFrom48AndDigitsFrom36WithinTheFullLimits) {
  for (int k = 0; k < kMapKeys; ++k) {
    SCOPED_TRACE(k);
    const bool letter = k < kFirstDigitKey;
    EXPECT_EQ(gKeyboardMap.entries[k].channel, 1);
    // Letters count up from 48, so 'Z' is 48 + 25 = 73. Digits restart at 36 from the first digit
    // key, so '9' is 36 + 35 - 26 = 45.
    EXPECT_EQ(gKeyboardMap.entries[k].note, letter ? 48 + k : 36 + k - kFirstDigitKey);
    EXPECT_EQ(gKeyboardMap.entries[k].velocity, 127);
    EXPECT_EQ(gKeyboardMap.flags[k].latchMode, letter ? 1 : 0);
    EXPECT_EQ(gKeyboardMap.flags[k].autoRepeat, 0);
    EXPECT_EQ(gKeyboardMap.lowest[k].channel, 1);
    EXPECT_EQ(gKeyboardMap.lowest[k].note, 0);
    EXPECT_EQ(gKeyboardMap.lowest[k].velocity, 0);
    EXPECT_EQ(gKeyboardMap.highest[k].channel, 16);
    // The upper limit of the note is 120, below the 127 a MIDI key could have, while the velocity
    // may use its full range.
    EXPECT_EQ(gKeyboardMap.highest[k].note, 120);
    EXPECT_EQ(gKeyboardMap.highest[k].velocity, 127);
  }
}

using KeyboardScene = NoteScene;

TEST_F(KeyboardScene, ALatchLetterStartsAVoiceAndItsSecondPressReleasesIt) {
  Map(0, 0, 0, 127, 0);
  gRemoteControl.channel.store(15);
  InitKeyboardMidiMap();
  SetKeyboardMidiMode(1);
  KeyboardMidiKeyDown('E');
  // The key-down only queues the note; the voice appears once a buffer is rendered. The assertion
  // has to stop the test on failure, because the voice pointer is used right after it.
  Render();
  ASSERT_EQ(ActiveCount(), 1);
  Voice* v = Active(0);
  // 'E' is key 4 of the map, and 48 + 4 = 52.
  EXPECT_EQ(v->Key, 52);
  EXPECT_EQ(v->KeyHeld, 1);
  // Puts the envelope in a known stage other than release, so the stage checked below can only
  // come from the second press.
  v->AmpEnvelope.Stage = kStageSustain;
  KeyboardMidiKeyDown('E');
  Render();
  EXPECT_EQ(v->KeyHeld, 0);
  EXPECT_EQ(v->AmpEnvelope.Stage, kStageRelease);
  // ResetVoices ends every voice and the latch with them: the next press starts anew.
  KeyboardMidiKeyDown('F');
  Render();
  // Checked before the reset, since the check after it would also pass if the latch had not been
  // set at all.
  EXPECT_EQ(gKeyboardMap.flags[5].latched, 1);
  ResetVoices();
  EXPECT_EQ(gKeyboardMap.flags[5].latched, 0);
  // This test runs on the note scene and not on the fixture above, so it has to restore the mode
  // and the hook itself.
  SetKeyboardMidiMode(0);
  SetKeyboardLatchHook(nullptr);
}

}  // namespace
