// The audition and Preset stepping on a voice pool with no audio thread: what each zone type
// posts or starts, a zone that already records, the release at stop with the pedals, the
// Sample Editor's zone aimed at the selection or the view, the space bar, and where a step
// lands with its question.
#include <optional>
#include <vector>

#include "app/MainEventLoop.h"
#include "app/audition/Audition.h"
#include "app/placeholders/PlaceholderCalls.h"
#include "app/windows/SampleLibraryHooks.h"
#include "app/windows/WindowActions.h"
#include "data/codecs/MacRoman.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/ClearLibraries.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/BuiltinTables.h"
#include "data/records/EnvelopeDefaults.h"
#include "data/records/PresetDefaults.h"
#include "data/records/PresetRecord.h"
#include "data/records/ZoneDefaults.h"
#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleEditorState.h"
#include "data/samples/SampleSelection.h"
#include "data/setup/PreferenceSettings.h"
#include "data/setup/SetupChanged.h"
#include "engine/voices/AuditionState.h"
#include "engine/voices/CopyRequest.h"
#include "engine/voices/NoteOn.h"
#include "engine/voices/StartVoice.h"
#include "engine/voices/VoicePool.h"
#include "engine/voices/ZoneRequests.h"
#include "tests/app/AppFixture.h"
#include "tests/app/SampleEditorHookRecorder.h"

namespace {

// The hooks are plain functions with no state of their own, so they leave the codes they get here.
// Tests read them back after driving StartAudition, StopAudition, StepPreset or a key. SetUp
// starts each test with a fresh one, so a list that equals {33} means exactly one alert since the
// test began.
struct Shown {
  std::vector<int> alerts;
  std::vector<int> questions;
  // Questions are answered no unless a test sets this first.
  bool answer = false;
};
Shown gShown;

void RecordAlert(int code) { gShown.alerts.push_back(code); }
bool RecordQuestion(int code) {
  gShown.questions.push_back(code);
  return gShown.answer;
}

class AuditionTest : public AppTest {
 protected:
  // The hooks go in after the base class's own set-up, so that nothing it installs can replace
  // them.
  void SetUp() override {
    AppTest::SetUp();
    gShown = Shown{};
    DataUiHooks hooks;
    hooks.showAlert = RecordAlert;
    hooks.askQuestion = RecordQuestion;
    SetDataUiHooks(hooks);
    BuildBuiltinTables();
    InstallOnOffEnvelope();
    // 1 << 20 is 1,048,576 frames, far beyond the highest position the tests use, the view's end
    // at 6000.
    gSampleFrames = 1 << 20;
    ASSERT_TRUE(CreateDefaultZone());
    if (gPresets[0] == nullptr) {
      ASSERT_TRUE(NewPresetRecord(0));
    }
    // gEditedPreset points at this copy and not at the library's record, so an edit stays out of
    // gPresets[0] until something stores it. The test of unsaved edits depends on that.
    gCurrentPreset = *gPresets[0];
    gEditedPreset.store(&gCurrentPreset);
    gEditedPresetNumber.store(0);
    gZoneToEdit.store(0);
    // The two voice lists are reset together. Emptying only the active list would lose its voices,
    // and rebuilding only the free list could leave a voice on both.
    BuildFreeVoiceList();
    gActiveVoices = nullptr;
    // The 0x20 has to drop out of 0x23. The tests then look for 3 in the voice's Layer, in
    // rangeKey and in gSustainFlags.
    gLastNoteChannel.store(0x23);  // layer 3 once masked
    ClearPlaceholderCalls();
    // The window in front decides what StartAudition does. With this one it takes the zone at
    // gZoneToEdit; the tests of the Sample Editor and the Sample Library bring their own window
    // forward.
    ShowWindowInFront(kSetupWindow);
  }
  // All of this is global and would reach the next test. Voices and queued requests hold pointers
  // to zones, so they are dropped before ClearAllLibraries.
  void TearDown() override {
    SetDataUiHooks(DataUiHooks{});
    for (auto& f : gSustainFlags) f.store(0);
    gAuditionVoiceActive.store(0);
    gSampleEditorAudition.store(0);
    gSampleSelection = SampleSelection{};
    gActiveVoices = nullptr;
    BuildFreeVoiceList();
    gEditedPreset.store(nullptr);
    gPresetModified.store(0);
    ZoneKind6Request six;
    ZoneKind2Request two;
    CopyRequest copy;
    // PopRequest returns false once a ring is empty, which ends each loop. The popped requests are
    // thrown away.
    while (PopRequest(gZoneKind6Ring, six)) {}
    while (PopRequest(gZoneKind2Ring, two)) {}
    while (PopRequest(gCopyRequests, copy)) {}
    gZoneRequest.active.store(0);
    ClearAllLibraries();
    AppTest::TearDown();
  }
  // Counts voices in their release as well, because they stay linked until something takes them
  // off the list.
  static int ActiveCount() {
    int n = 0;
    for (Voice* v = gActiveVoices; v != nullptr; v = v->Next) ++n;
    return n;
  }
  static ZoneRecord* Zone() { return gZones[0]; }
  // As a member it is constructed before SetUp and destroyed after TearDown, so it spans the whole
  // test.
  SampleEditorHookRecorder sampleEditorHooks_;
};

TEST_F(AuditionTest, EachZoneTypeStartsAsANoteWouldWithItsVelocity) {
  struct Case {
    int32_t type;
    int voices;
    int kind6, kind2, copies, dynl;
  };
  // Each row has a single 1: a zone type either starts a voice or posts one kind of request, and
  // the loop checks that the other four places stay empty.
  const Case cases[] = {
      {kZonePlay, 1, 0, 0, 0, 0}, {kZoneLSes, 0, 1, 0, 0, 0}, {kZoneLoad, 0, 0, 1, 0, 0},
      {kZoneDynL, 0, 0, 0, 0, 1}, {kZoneCopy, 0, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Zone()->play.type = c.type;
    // Read before the start, because the new voice is expected to carry the serial as it stood at
    // this moment.
    const int32_t age = gVoiceSerial;
    StartAudition(0);
    EXPECT_EQ(ActiveCount(), c.voices);
    // The flag follows sounding voices only; a type that just posts a request leaves it at 0.
    EXPECT_EQ(gAuditionVoiceActive.load(), c.voices);
    if (c.voices == 1) {
      EXPECT_EQ(gActiveVoices->Zone, Zone());
      EXPECT_EQ(gActiveVoices->Key, 60);
      EXPECT_EQ(gActiveVoices->Layer, 3);
      EXPECT_EQ(gActiveVoices->Age, age);
      EXPECT_EQ(gCurrentPreset.rangeKey[3][60], 60);
    }
    ZoneKind6Request six{};
    // The return value is the check, false for types that post nothing here. Popping also empties
    // the ring for the next row.
    EXPECT_EQ(PopRequest(gZoneKind6Ring, six), c.kind6 == 1);
    if (c.kind6) {
      EXPECT_EQ(six.zone, Zone());
    }
    ZoneKind2Request two{};
    EXPECT_EQ(PopRequest(gZoneKind2Ring, two), c.kind2 == 1);
    if (c.kind2) {
      // 126 here, while the kZoneDynL request below is expected to carry 127.
      EXPECT_EQ(two.velocity, 126);
      EXPECT_EQ(two.channel, 3);
    }
    CopyRequest copy{};
    EXPECT_EQ(PopRequest(gCopyRequests, copy), c.copies == 1);
    // This request is a single slot with a flag and not a ring, so no pop clears it; the reset at
    // the end of the loop does.
    EXPECT_EQ(gZoneRequest.active.load(), c.dynl);
    if (c.dynl) {
      EXPECT_EQ(gZoneRequest.velocity, 127);
      EXPECT_EQ(gZoneRequest.key, 60);
    }
    gZoneRequest.active.store(0);
    gAuditionVoiceActive.store(0);
    gActiveVoices = nullptr;
    BuildFreeVoiceList();
  }
  // No zone where gZoneToEdit points: nothing at all.
  gZoneToEdit.store(5);
  // kZonePlay would start a voice if zone 0 were used by mistake, so a count of 0 shows that the
  // empty slot 5 was looked at.
  Zone()->play.type = kZonePlay;
  StartAudition(0);
  EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(AuditionTest, AZoneAlreadyRecordingIsAlert33AndStartsNothing) {
  Zone()->play.type = kZonePlay;
  // The voice is put on the active list by hand. Its copy's type and id are what mark the zone as
  // recording, since the zone itself is of type kZonePlay. The one voice counted below is this
  // one.
  Voice* recording = PopFreeVoice();
  recording->ZoneCopy.type = kZoneRec;
  recording->ZoneCopy.id = Zone()->play.id;
  PushActiveVoice(recording);
  StartAudition(0);
  EXPECT_EQ(gShown.alerts, std::vector<int>{33});
  EXPECT_EQ(ActiveCount(), 1);
  EXPECT_EQ(gAuditionVoiceActive.load(), 0);
}

TEST_F(AuditionTest, StopReleasesTheVoiceUnlessAPedalHoldsIt) {
  Zone()->play.type = kZonePlay;
  StartAudition(0);
  ASSERT_EQ(ActiveCount(), 1);
  Voice* voice = gActiveVoices;
  gSustainFlags[3].store(1);
  // The stop clears the flag and KeyHeld even though the pedal keeps the envelope out of its
  // release. The later calls still reach the voice with the flag already at 0.
  StopAudition();
  EXPECT_EQ(gAuditionVoiceActive.load(), 0);
  EXPECT_EQ(voice->KeyHeld, 0);
  EXPECT_NE(voice->AmpEnvelope.Stage, kStageRelease) << "the sustain pedal holds it";
  gSustainFlags[3].store(0);
  voice->SostenutoHeld = 1;
  StopAudition();
  EXPECT_NE(voice->AmpEnvelope.Stage, kStageRelease) << "the sostenuto pedal holds it";
  voice->SostenutoHeld = 0;
  // A recognisable position: the stop that releases the voice must write it back to both the zone
  // and the voice's own copy.
  voice->Position = 1234;
  StopAudition();
  EXPECT_EQ(voice->AmpEnvelope.Stage, kStageRelease);
  EXPECT_EQ(Zone()->play.playPosition, 1234);
  EXPECT_EQ(voice->ZoneCopy.playPosition, 1234);
}

// The space bar starts, stops, and a second press starts a new voice.
TEST_F(AuditionTest, TheSpaceBarTogglesTheAudition) {
  Zone()->play.type = kZonePlay;
  EventRecord space;
  space.what = kKeyDown;
  space.message = ' ';
  HandleKeyDown(space);
  ASSERT_EQ(ActiveCount(), 1);
  Voice* first = gActiveVoices;
  HandleKeyDown(space);
  EXPECT_EQ(first->AmpEnvelope.Stage, kStageRelease);
  HandleKeyDown(space);
  // The first voice is in its release but still linked, so there are two, with the new one at the
  // head of the list.
  EXPECT_EQ(ActiveCount(), 2);
  EXPECT_NE(gActiveVoices, first);
}

TEST_F(AuditionTest, TheSampleEditorAimsItsZoneAtTheSelectionOrTheView) {
  ShowWindowInFront(kSampleEditorWindow);
  InitSampleEditorZone();
  gSampleViewStart = 1000;
  gSampleViewLength = 5000;
  gSampleCursor = 3000;
  gSampleCursorColumn = 17;
  struct Case {
    const char* name;
    int variant;
    bool selection;
    int32_t previousPosition;
    int32_t start, length, position;
  };
  // The view runs from 1000 to 6000, the selection from 2000 to 2800. With a selection, the cursor
  // at 3000 is used when it lies past the previous position, as 3000 is past 2500. With 3500
  // before it the position falls back to the selection's start, 2000.
  const Case cases[] = {
      {"the view", 0, false, 0, 1000, 5000, 3000},
      {"a selection, cursor past the play position", 0, true, 2500, 2000, 800, 3000},
      {"a selection, cursor before it", 0, true, 3500, 2000, 800, 2000},
      {"recording into the selection", 1, true, 0, 2000, 800, 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Start and length are filled in even when the first field is 0, so the first row shows that
    // the flag decides and not the numbers.
    gSampleSelection = SampleSelection{c.selection ? 1 : 0, {}, 2000, 800};
    // Set anew for each row, because StartAudition overwrites it with the position it chooses.
    gSampleEditorZone.play.playPosition = c.previousPosition;
    ClearPlaceholderCalls();
    StartAudition(c.variant);
    const VoiceZoneCopy& p = gSampleEditorZone.play;
    EXPECT_EQ(p.type, c.variant == 1 ? kZoneRec : kZonePlay);
    EXPECT_EQ(p.endMode, c.variant);
    EXPECT_EQ(p.start, c.start);
    EXPECT_EQ(p.startCopy, c.start);
    EXPECT_EQ(p.absoluteStart, c.start);
    EXPECT_EQ(p.end, c.start + c.length);
    EXPECT_EQ(p.length, c.length);
    EXPECT_EQ(p.baseLength, c.length);
    EXPECT_EQ(p.playPosition, c.position);
    EXPECT_EQ(gSampleEditorAudition.load(), 1);
    EXPECT_FLOAT_EQ(gCurrentPreset.keyPitch[3][127], 6000.0f);
    EXPECT_EQ(gPlaceholderCalls, std::vector<std::string>{"ErasePlayCursor"});
    ASSERT_NE(gActiveVoices, nullptr);
    // The Sample Editor plays on key 127 where the edited zone plays on key 60, still on layer 3.
    EXPECT_EQ(gActiveVoices->Key, 127);
    if (c.variant == 1) {
      // Recording saves the cursor and its column, with the values set at the top of the test.
      EXPECT_EQ(gSampleRecordReturn.cursor, 3000);
      EXPECT_EQ(gSampleRecordReturn.cursorColumn, 17);
    }
    StopAudition();
    EXPECT_EQ(gSampleEditorAudition.load(), 0);
    EXPECT_EQ(gActiveVoices->AmpEnvelope.Stage, kStageRelease);
    // StopAudition only puts the voice into its release, so it is taken off by hand before the
    // next row.
    gActiveVoices = nullptr;
    BuildFreeVoiceList();
  }
  // While its zone records, a second recording is refused.
  gSampleEditorZone.play.type = kZoneRec;
  Voice* recording = PopFreeVoice();
  recording->ZoneCopy.type = kZoneRec;
  recording->ZoneCopy.id = gSampleEditorZone.play.id;
  PushActiveVoice(recording);
  StartAudition(1);
  // The list is not cleared in this test, so a single 33 also shows that none of the four rows
  // raised an alert.
  EXPECT_EQ(gShown.alerts, std::vector<int>{33});
}

TEST_F(AuditionTest, TheLibraryInFrontPreviewsItsFile) {
  gSampleLibraryHooks.preview = [] { RecordPlaceholderCall("PreviewSampleFile"); };
  ShowWindowInFront(kSampleLibraryWindow);
  StartAudition(0);
  // Put back before the checks, so the hook cannot outlast the test.
  gSampleLibraryHooks = SampleLibraryHooks{};
  EXPECT_EQ(gPlaceholderCalls, std::vector<std::string>{"PreviewSampleFile"});
  EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(AuditionTest, StepsLandOnTheNextPresetThatExistsOrStay) {
  ASSERT_TRUE(NewPresetRecord(3));
  ASSERT_TRUE(NewPresetRecord(7));
  ASSERT_TRUE(NewPresetRecord(127));
  struct Case {
    int32_t from;
    bool forward;
    int32_t to;
  };
  // The Presets are 0, 3, 7 and 127. Forward from 3 skips the empty 4 to 6 and lands on 7. Back
  // from 0 and forward from 127 find nothing and stay, without wrapping round.
  const Case cases[] = {{3, true, 7}, {7, false, 3}, {3, false, 0}, {0, false, 0}, {7, true, 127}, {127, true, 127}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from * 10 + c.forward);
    gCurrentPreset = *gPresets[c.from];
    gEditedPresetNumber.store(c.from);
    gCurrentPresetNumber.store(c.from);
    // Set to 1 so that the 0 checked below has to come from the step, also in the rows that stay.
    Zone()->play.direction = 1;
    gCurrentPreset.keyZonePointer[0][60] = Zone();
    StepPreset(c.forward);
    EXPECT_EQ(gEditedPresetNumber.load(), c.to);
    EXPECT_EQ(gCurrentPresetNumber.load(), c.to);
    EXPECT_EQ(gEditedPreset.load(), &gCurrentPreset);
    EXPECT_EQ(Zone()->play.direction, 0) << "the zones are reset in every case";
  }
  EXPECT_EQ(BoundedField(gCurrentPreset.name), BoundedField(gPresets[127]->name));
  EXPECT_TRUE(gShown.questions.empty());
}

// With the preference set, a step that changes the Preset puts every sounding voice into its
// release; a step that stays leaves them.
TEST_F(AuditionTest, AStepReleasesTheVoicesWhenThePreferenceSaysSo) {
  ASSERT_TRUE(NewPresetRecord(2));
  Zone()->play.type = kZonePlay;
  StartAudition(0);
  ASSERT_EQ(ActiveCount(), 1);
  gReleaseOnPresetChange.store(1);
  gEditedPresetNumber.store(2);
  // Only 0 and 2 exist, so a step forward from 2 stays and the voice plays on; the step back to 0
  // is the one that releases it.
  StepPreset(true);
  EXPECT_NE(gActiveVoices->AmpEnvelope.Stage, kStageRelease);
  StepPreset(false);
  EXPECT_EQ(gEditedPresetNumber.load(), 0);
  EXPECT_EQ(gActiveVoices->AmpEnvelope.Stage, kStageRelease);
  // TearDown does not reset this preference, so the test does.
  gReleaseOnPresetChange.store(0);
}

TEST_F(AuditionTest, UnsavedEditsAreAskedAboutOnceAndRefusedEditsAreDropped) {
  ASSERT_TRUE(NewPresetRecord(1));
  SetField(gCurrentPreset.name, "Edited");
  gPresetModified.store(1);
  gShown.answer = false;
  // A refusal does not stop the step: the flag is cleared, Preset 0 keeps its old name and Preset
  // 1 is loaded.
  StepPreset(true);
  EXPECT_EQ(gShown.questions, std::vector<int>{43});
  EXPECT_EQ(gPresetModified.load(), 0);
  EXPECT_NE(BoundedField(gPresets[0]->name), "Edited");
  EXPECT_EQ(gEditedPresetNumber.load(), 1);
  // Accepted, the edits are stored in the slot left.
  SetField(gCurrentPreset.name, "Kept");
  gPresetModified.store(1);
  gShown.answer = true;
  // The edits must reach gPresets[1] before Preset 0 is loaded over gCurrentPreset, or "Kept"
  // would be lost.
  StepPreset(false);
  EXPECT_EQ(BoundedField(gPresets[1]->name), "Kept");
  EXPECT_EQ(gEditedPresetNumber.load(), 0);
}

}  // namespace
