// Notes ended by note-offs, pedals, all-notes-off and program changes: for each sequence of
// buffers, the buffer in which every voice's release starts.
#include <gtest/gtest.h>

#include <vector>

#include "tests/midi/NoteScene.h"
#include "data/libraries/Libraries.h"
#include "data/records/PresetRecord.h"
#include "data/samples/SampleBufferFlags.h"
#include "data/setup/PreferenceSettings.h"
#include "data/setup/SetupChanged.h"
#include "engine/voices/VoicePool.h"
#include "engine/voices/ZoneRequests.h"
#include "midi/queues/MidiDoors.h"

namespace {

using StuckNotes = NoteScene;

struct Event {
  uint8_t status, data1, data2;
};

// What the Preset in slot 1 does with layer 0's key 60.
enum class Slot1 { Same, OtherZone, NoZone, OtherChannel };

// Each inner list of events is posted before one Render, so an index in releasedIn is the
// zero-based buffer whose render first shows that voice releasing.
struct Case {
  const char* name;
  std::vector<std::vector<Event>> buffers;
  std::vector<int32_t> releasedIn;  // per voice in order of start; -1: still sounding
  bool twoLayers = false;
  bool releaseOption = false;
  Slot1 slot1 = Slot1::Same;
  int32_t endMode = 0;
};

constexpr Event On{0x90, 60, 100}, Off{0x80, 60, 0}, On62{0x90, 62, 100};
constexpr Event SustainDown{0xB0, 64, 127}, SustainUp{0xB0, 64, 0};
constexpr Event SostenutoDown{0xB0, 66, 127}, SostenutoUp{0xB0, 66, 0};
constexpr Event AllOff{0xB0, 123, 0}, AllOffNonZero{0xB0, 123, 5};
constexpr Event Program1{0xC0, 0, 1}, Program0{0xC0, 0, 0}, EmptyProgram{0xC0, 0, 9};
// Same program as Program1 but on channel 3, while the other events use channel 0, so the row
// using it expects the key-up in buffer 2 to do the release.
constexpr Event Program1OffChannel{0xC3, 0, 1};

// In the row "retrigger under the pedal" voices start in buffers 1 and 3, their key-ups release
// nothing, and the pedal-up in buffer 5 releases both: {5, 5}. The length of releasedIn matters
// too: "sostenuto: retrigger while down" lists one voice because the second On must start none.
const Case kCases[] = {
    {"note-off under sustain, then pedal up", {{On}, {SustainDown}, {Off}, {SustainUp}}, {3}},
    {"key still down at pedal up", {{SustainDown}, {On}, {SustainUp}, {Off}}, {3}},
    {"retrigger under the pedal", {{SustainDown}, {On}, {Off}, {On}, {Off}, {SustainUp}}, {5, 5}},
    {"two layers on one channel", {{SustainDown}, {On}, {Off}, {SustainUp}}, {3, 3}, true},
    {"all-notes-off, pedals up", {{On, On62}, {AllOff}}, {1, 1}},
    {"all-notes-off with a value", {{On}, {AllOffNonZero}, {Off}}, {2}},
    {"all-notes-off under sustain, then pedal up", {{On}, {SustainDown}, {AllOff}, {SustainUp}}, {3}},
    {"program change to another zone", {{On}, {Program1}, {Off}}, {2}, false, false, Slot1::OtherZone},
    {"program change to no zone", {{On}, {Program1}, {Off}}, {2}, false, false, Slot1::NoZone},
    {"program change moves the layer", {{On}, {Program1}, {Off}}, {2}, false, false, Slot1::OtherChannel},
    {"program change with the release option", {{On}, {Program1}}, {1}, false, true, Slot1::OtherZone},
    {"program change to an empty slot", {{On}, {EmptyProgram}, {Off}}, {2}},
    {"program change to the shown number", {{On}, {Program0}, {Off}}, {2}},
    {"program change off the control channel", {{On}, {Program1OffChannel}, {Off}}, {2}, false, false, Slot1::OtherZone},
    {"sostenuto: key up under the pedal", {{On}, {SostenutoDown}, {Off}, {SostenutoUp}}, {3}},
    {"sostenuto: retrigger while down", {{On}, {SostenutoDown}, {Off}, {On}, {SostenutoUp}}, {4}},
    {"end behaviour 2 under sustain", {{On}, {SustainDown}, {Off}, {SustainUp}}, {-1}, false, false, Slot1::Same, 2},
};

// A voice is identified by pointer and Age together, because a pool voice can be restarted for a
// later note, which stamps it with a newer serial. If the pair is no longer on the active list,
// the voice being followed has ended.
bool Releasing(const Voice* voice, int32_t age) {
  for (const Voice* v = gActiveVoices; v; v = v->Next) {
    if (v == voice && v->Age == age) {
      // Done counts as well, since a short release can start and finish within one render.
      return v->AmpEnvelope.Stage == kStageRelease || v->AmpEnvelope.Stage == kStageDone;
    }
  }
  return true;  // retired
}

}  // namespace

TEST_F(StuckNotes, EveryVoiceEndsInTheBufferItsPedalsAndNotesSay) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The fixture prepares the scene once per test, so each row rebuilds it by hand. TearDown
    // comes first to match the SetUp already made, and the last SetUp is matched by the fixture's
    // own TearDown.
    TearDown();
    SetUp();
    Map(0, 0, 0, 127, 0);
    if (c.twoLayers) Map(1, 0, 0, 127, 1);
    gSceneZones[0].play.endMode = c.endMode;
    gReleaseOnPresetChange = c.releaseOption ? 1 : 0;
    // Copied after Map, so both slots start with the rows' key map and differ only where slot1 is
    // changed below.
    PresetRecord slot0 = gCurrentPreset;
    PresetRecord slot1 = gCurrentPreset;
    // These variants change what the new Preset says about key 60 while its voice sounds. The rows
    // still expect the key-up in buffer 2 to release it.
    if (c.slot1 == Slot1::OtherZone) slot1.keyZonePointer[0][60] = &gSceneZones[2];
    if (c.slot1 == Slot1::NoZone) slot1.keyZonePointer[0][60] = nullptr;
    if (c.slot1 == Slot1::OtherChannel) slot1.layerChannel[0] = 5;
    gPresets[0] = &slot0;
    gPresets[1] = &slot1;

    struct Started {
      const Voice* voice;
      int32_t age;
      int32_t releasedIn;
    };
    std::vector<Started> started;
    for (size_t b = 0; b < c.buffers.size(); ++b) {
      for (const Event& e : c.buffers[b]) {
        // The mask leaves 0x80 for both 0x8n and 0x9n, so notes take the note door. 0xB0 gives
        // 0xA0 and 0xC0 stays 0xC0, so those take the other one.
        if ((e.status & 0xE0) == 0x80) {
          PostNote(e.status, e.data1, e.data2);
        } else {
          PostChannelMessage(e.status, e.data1, e.data2);
        }
      }
      Render();
      for (Started& s : started) {
        // Only the first releasing buffer is kept; later renders leave the number alone.
        if (s.releasedIn < 0 && Releasing(s.voice, s.age)) s.releasedIn = static_cast<int32_t>(b);
      }
      // The list runs newest first, so voices that start in one buffer are recorded in reverse.
      // Rows with two such voices expect equal numbers, which makes their order irrelevant.
      for (const Voice* v = gActiveVoices; v; v = v->Next) {
        bool known = false;
        for (const Started& s : started) known = known || (s.voice == v && s.age == v->Age);
        if (!known) started.push_back({v, v->Age, Releasing(v, v->Age) ? static_cast<int32_t>(b) : -1});
      }
    }
    std::vector<int32_t> releasedIn;
    for (const Started& s : started) releasedIn.push_back(s.releasedIn);
    EXPECT_EQ(releasedIn, c.releasedIn);
  }
}

TEST_F(StuckNotes, ProgramChangesSwitchThePresetAndLeaveTheBufferQuestion) {
  Map(0, 0, 0, 127, 0);
  // Taken before the edit below, so channel 7 can only come from the slot, not from the edited
  // Preset.
  PresetRecord slot3 = gCurrentPreset;
  slot3.layerChannel[0] = 7;
  gPresets[3] = &slot3;
  gPresetModified = 1;
  gSampleBufferModified = 1;
  gCurrentPreset.layerChannel[0] = 2;  // an unstored edit
  PostChannelMessage(0xC0, 0, 3);
  Render();
  EXPECT_EQ(gEditedPresetNumber.load(), 3);
  EXPECT_EQ(gCurrentPresetNumber.load(), 3);
  EXPECT_EQ(gEditedPreset.load(), &gCurrentPreset);
  EXPECT_EQ(gCurrentPreset.layerChannel[0], 7);
  EXPECT_EQ(gPresetModified.load(), 0);
  EXPECT_EQ(gSampleBufferModified.load(), 1);  // unsaved recordings still ask to be saved
  // Read after the first program change, so only the step made by the second one is measured.
  const int32_t shown = gShownPresetNumber.load();
  // Edited again so that finding 7 afterwards proves the slot was reloaded although its number did
  // not change.
  gCurrentPreset.layerChannel[0] = 2;
  PostChannelMessage(0xC0, 0, 3);  // the same number reloads the slot and asks for a refresh
  Render();
  EXPECT_EQ(gCurrentPreset.layerChannel[0], 7);
  EXPECT_EQ(gShownPresetNumber.load(), shown + 1);
}

TEST_F(StuckNotes, SustainUpCancelsAPendingDynamicLoad) {
  // The request is set by hand, with no note played, so only the pedal events can clear it.
  gZoneRequest.key = 60;
  gZoneRequest.active = 1;
  Map(0, 0, 0, 127, 0);
  PostChannelMessage(0xB0, 64, 127);
  Render();
  // Pedal down alone must leave the request pending; otherwise the final check would not show that
  // pedal up cancelled it.
  EXPECT_EQ(gZoneRequest.active.load(), 1);
  PostChannelMessage(0xB0, 64, 0);
  Render();
  EXPECT_EQ(gZoneRequest.active.load(), 0);
}
