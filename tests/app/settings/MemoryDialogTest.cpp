// The memory dialog and ApplyBufferSizes: the tries in single precision, a kept or a new
// block, a failed lock, six failures and the fallback, the Zones' clamps with their one alert,
// the fields' limits and texts in both units, and the dialog's OK and Cancel.
#include <QImage>
#include <vector>

#include "app/menus/MenuCommands.h"
#include "app/placeholders/PlaceholderCalls.h"
#include "app/placeholders/SampleWindowsPlaceholder.h"
#include "app/settings/BufferSizes.h"
#include "app/settings/MemoryDialog.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/Libraries.h"
#include "data/records/ZoneRecord.h"
#include "data/samples/StatusScale.h"
#include "data/setup/Preferences.h"
#include "data/setup/SetupChanged.h"
#include "data/setup/SetupSession.h"
#include "engine/EngineControl.h"
#include "engine/memory/AudioMemory.h"
#include "platform/audio/LockedMemory.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app/SampleEditorHookRecorder.h"
#include "tests/app/fields/FieldFixture.h"

namespace {

// Drives the resizing of the audio block from asked lengths to stored ones and checks what is left
// behind: block, preferences, engine state and alerts. The fixture lays a block and starts the
// engine, a test writes its wishes with Ask, ApplyBufferSizes acts on them, and Stored reads back
// what was granted. Alerts arrive through a hook into this list, which SetUp empties. Failures are
// scripted as counts of memory maps or locks to refuse, so they must be set before the call under
// test.
std::vector<int> gAlerts;
void RecordAlert(int code) { gAlerts.push_back(code); }

// ScriptedResize appends here and compares with gAvailableBytes, so a case has to clear the list
// and set the limit before it runs.
std::vector<int32_t> gTries;
int32_t gAvailableBytes = 0;
// The limit itself still fits. With 80,000,000 available, 81,000,000 is refused and 72,900,000 is
// granted.
int16_t ScriptedResize(int32_t bytes) {
  gTries.push_back(bytes);
  return bytes <= gAvailableBytes ? 0 : kAudioMemoryError;
}
// The layout step runs after a successful resize and can still turn that try into a failure, which
// is what the refusing variant provokes.
bool LayOutAccepted() { return true; }
bool LayOutRefused() { return false; }

class MemoryTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    gAlerts.clear();
    DataUiHooks hooks;
    hooks.showAlert = RecordAlert;
    SetDataUiHooks(hooks);
    gMemoryBudget = 20000000;
    gPreferences.showLengthInKSamples = 0;
    gSetupChanged = 0;
    gRunState = 1;
    // The Status window's strip and view widths, as its layout gives them.
    gStatusStripWidth = gStatusViewWidth = 360;
    // This block is the yardstick for the tests: 1000, 9000 and 1000 ms fit into its bytes, while
    // 3000, 60000 and 3000 ms need a larger one. It comes last because it starts the engine, which
    // should find the globals above already set.
    Lay({2000, 10000, 1000});
  }
  void TearDown() override {
    // The engine has to stop before its block is released, or it could go on reading memory that
    // is gone.
    StopAudio();
    SetBufferSizesResize(nullptr);
    ReleaseAudioMemory();
    SetDataUiHooks(DataUiHooks{});
    gZoneCount = 0;
    FieldTest::TearDown();
  }
  // The block of these lengths, stored as the preferences' lengths too, the engine running.
  static void Lay(const AudioMemoryLengths& lengths) {
    // A failed ASSERT leaves this function but not its caller, so the preferences stay unwritten
    // and the engine is not started. A test calling Lay itself must check the result before
    // relying on it.
    ASSERT_EQ(AllocateAudioMemory(lengths), 1);
    gPreferences.outputBufferMs = lengths.outputBufferMs;
    gPreferences.sampleBufferMs = lengths.sampleBufferMs;
    gPreferences.busMs = lengths.busMs;
    StartAudio();
  }
  // Writes the wishes alone; the block and the preferences stay as they are until ApplyBufferSizes
  // or the dialog takes them up.
  static void Ask(int32_t outputMs, int32_t sampleMs, int32_t busMs) {
    gOutputBufferMs = outputMs;
    gSampleBufferMs = sampleMs;
    gBusMs = busMs;
  }
  // Same order as Ask's arguments, so an expected vector can be read against the call.
  static std::vector<int32_t> Stored() {
    return {gPreferences.outputBufferMs, gPreferences.sampleBufferMs, gPreferences.busMs};
  }
};

TEST(BufferSizeTries, EachTryAsksNineTenthsOfTheLastInSinglePrecision) {
  struct Case {
    const char* what;
    int32_t total, available;
    bool (*layOut)();
    std::vector<int32_t> tries;
    int32_t had;
  };
  // A try is nine tenths of the one before with the fraction cut: 729 gives 656.1, so 656, and
  // that gives 590.4, so 590. After the sixth failure the result is 0.
  const Case cases[] = {
      {"the fourth try fits", 100000000, 80000000, LayOutAccepted,
       {100000000, 90000000, 81000000, 72900000}, 72900000},
      {"the first fits", 5000000, 5000000, LayOutAccepted, {5000000}, 5000000},
      {"six failures", 100000000, 0, LayOutAccepted,
       {100000000, 90000000, 81000000, 72900000, 65610000, 59049000}, 0},
      {"a refused layout is a failed try", 1000, 1000, LayOutRefused,
       {1000, 900, 810, 729, 656, 590}, 0},
  };
  for (const Case& c : cases) {
    gTries.clear();
    gAvailableBytes = c.available;
    EXPECT_EQ(ResizeWithinTries(c.total, ScriptedResize, c.layOut), c.had) << c.what;
    EXPECT_EQ(gTries, c.tries) << c.what;
  }
  // 72,900,000 of 100,000,000: a ratio of 0.729 in single precision.
  EXPECT_EQ(ScaledLength(60000, 72900000, 100000000), 43740);
  // The exact product is 7290, but the single-precision ratio lies slightly below 0.729 and the
  // product ends just under the whole number, so cutting the fraction loses one. For 60000 and
  // 1000 the product rounds back to a whole number.
  EXPECT_EQ(ScaledLength(10000, 72900000, 100000000), 7289);
  EXPECT_EQ(ScaledLength(1000, 72900000, 100000000), 729);
}

TEST_F(MemoryTest, LengthsWithinTheLockedBytesKeepTheBlockAndTheSamples) {
  const SampleEditorHookRecorder recorder;
  uint8_t* const block = gAudioMemory;
  // A marker in the first frame: a kept block still holds it, whereas a new one reads 0.
  gSampleBuffer[0] = 1234;
  Ask(1000, 9000, 1000);
  ApplyBufferSizes();
  EXPECT_EQ(gAudioMemory, block);
  EXPECT_EQ(gSampleBuffer[0], 1234) << "the Sample Buffer keeps its first frames";
  EXPECT_EQ(Stored(), (std::vector<int32_t>{1000, 9000, 1000}));
  EXPECT_EQ(gAudioRunning.load(), 1);
  EXPECT_TRUE(gAlerts.empty());
  EXPECT_EQ(gSampleFrames, static_cast<int32_t>(44.1 * 9000));
  // About 396,900 frames over 360 pixels give roughly 1,102.5 frames a pixel. The strip is scaled
  // by the frame count, the view by the buffer's bytes at four a frame.
  EXPECT_EQ(gStatusStripFramesPerPixel, static_cast<float>(gSampleFrames) / gStatusStripWidth);
  EXPECT_EQ(gStatusViewFramesPerPixel, static_cast<float>(gSampleBufferBytes) / (4.0f * gStatusViewWidth));
  // The Sample Buffer became smaller: the view memories show the new whole buffer.
  EXPECT_NE(std::find(gPlaceholderCalls.begin(), gPlaceholderCalls.end(), "ResetViewMemories"),
            gPlaceholderCalls.end());
}

TEST_F(MemoryTest, ALargerTotalAllocatesAnewAndAFailedLockIsNoFailure) {
  gSampleBuffer[0] = 1234;
  FailNextMemoryLocks(1);
  Ask(3000, 60000, 3000);
  ApplyBufferSizes();
  EXPECT_EQ(Stored(), (std::vector<int32_t>{3000, 60000, 3000}));
  EXPECT_EQ(gSampleBuffer[0], 0) << "a new block is silent";
  // The count covers the whole block although its lock was refused, so it tells how large the
  // block is and not whether locking worked.
  EXPECT_EQ(gAudioMemoryLocked, ComputeAudioMemorySizes(3000, 60000, 3000).total);
  EXPECT_TRUE(gAlerts.empty());
  EXPECT_EQ(gAudioRunning.load(), 1);
  FailNextMemoryLocks(0);
}

TEST_F(MemoryTest, SixFailedTriesGiveTheOldLengthsBackWithAlertNine) {
  const int32_t locked = gAudioMemoryLocked;
  // Six refusals use up the tries for the new lengths, so the seventh map, for the old lengths,
  // succeeds.
  FailNextMemoryMaps(6);
  Ask(3000, 60000, 3000);
  ApplyBufferSizes();
  EXPECT_EQ(gAlerts, std::vector<int>{9});
  EXPECT_EQ(Stored(), (std::vector<int32_t>{2000, 10000, 1000}));
  // The asked length is put back as well, not just the stored one, so the two agree again.
  EXPECT_EQ(gSampleBufferMs, 10000);
  EXPECT_EQ(gAudioMemoryLocked, locked);
  EXPECT_TRUE(AudioMemoryLaidOut());
  EXPECT_EQ(gAudioRunning.load(), 1);
  EXPECT_EQ(gRunState, 1);
  FailNextMemoryMaps(0);
}

TEST_F(MemoryTest, WhenNotEvenTheOldBlockCanBeHadTheProgramEndsStopped) {
  // Nothing to save: the save question has nothing to ask.
  gPresetModified.store(0);
  gPreferences.saveSampleBufferWithSetup = 0;
  // One refusal more than in the test above, so the fallback to the old lengths fails too and no
  // block remains.
  FailNextMemoryMaps(7);
  Ask(3000, 60000, 3000);
  ApplyBufferSizes();
  FailNextMemoryMaps(0);
  EXPECT_EQ(gAlerts, std::vector<int>{10});
  EXPECT_EQ(gRunState, 0);
  EXPECT_EQ(gAudioRunning.load(), 0);
  EXPECT_FALSE(AudioMemoryLaidOut());
  StartAudio();
  EXPECT_EQ(gAudioRunning.load(), 0) << "without a block the engine does not start";
}

TEST_F(MemoryTest, AnEngineHeldStoppedStaysStopped) {
  StopAudio();  // as the open Audio Setup window holds it
  // The engine is stopped beforehand, so a resize has to restore the state it found rather than
  // start the engine on its way out.
  Ask(1000, 9000, 1000);
  ApplyBufferSizes();
  EXPECT_EQ(gAudioRunning.load(), 0);
  EXPECT_EQ(Stored(), (std::vector<int32_t>{1000, 9000, 1000}));
}

TEST_F(MemoryTest, ZonesOutsideASmallerSampleBufferAreClampedWithOneAlertOfTheLastKind) {
  const int32_t unit = gPositionUnit;
  ZoneRecord zones[3] = {};
  // 9,000 ms hold 396,900 frames: 387 whole units.
  zones[0].startUnits = 400;
  zones[0].play.start = zones[0].play.absoluteStart = 400 * unit;
  zones[1].rangeUnits = 420;
  zones[1].rangeRemainder = 7;
  zones[2].startUnits = 380;
  zones[2].play.absoluteStart = 380 * unit;
  zones[2].lengthUnits = 20;
  zones[2].lengthRemainder = 5;
  // The table holds pointers to these local records, so the entries must be cleared before the
  // test returns.
  for (int z = 0; z < 3; ++z) gZones[z] = &zones[z];
  gZoneCount = 2;  // the third zone waits for the second case
  Ask(1000, 9000, 1000);
  ApplyBufferSizes();
  EXPECT_EQ(gAlerts, std::vector<int>{22}) << "a start and a later range: only the range's alert";
  EXPECT_EQ(zones[0].startUnits, 0);
  EXPECT_EQ(zones[0].play.start, 0);
  EXPECT_EQ(zones[0].play.absoluteStart, 0);
  EXPECT_EQ(zones[0].lengthUnits, 0);
  EXPECT_EQ(zones[1].rangeUnits, 387);
  // The clamp cuts whole units and keeps the remainder, so 7 frames stay on top of the 387 units.
  EXPECT_EQ(zones[1].play.range, 7 + 387 * unit);

  gAlerts.clear();
  gZoneCount = 3;
  EXPECT_EQ(ClampZonesToSampleBuffer(387), 3);
  // A start at 380 leaves 387 - 380 = 7 units of length. The remainder of 5 is kept, and the end
  // follows as start plus length.
  EXPECT_EQ(zones[2].lengthUnits, 7);
  EXPECT_EQ(zones[2].play.length, 5 + 7 * unit);
  EXPECT_EQ(zones[2].play.baseLength, zones[2].play.length);
  EXPECT_EQ(zones[2].play.end, 380 * unit + 5 + 7 * unit);
  EXPECT_EQ(ClampZonesToSampleBuffer(387), 0) << "inside now";
  for (int z = 0; z < 3; ++z) gZones[z] = nullptr;
}

TEST_F(MemoryTest, TheFieldsAreBoundedByTheOtherTwoAndTextsFollowTheUnit) {
  gMemoryAvailableMs = 300000;
  Ask(100000, 100000, 1000);
  // The other two fields leave 300000 - 200000 = 100000 ms, yet the result is 50000, so the Bus
  // has a tighter bound of its own. The Output gets the full rest: 300000 - 100000 - 1000 =
  // 199000.
  EXPECT_EQ(MemoryFieldMaximum(kBusLengthItem), 50000);
  EXPECT_EQ(MemoryFieldMaximum(kOutputLengthItem), 199000);
  EXPECT_EQ(MemoryFieldMaximum(kSampleLengthItem), 199000);
  Ask(200000, 200000, 100000);  // more than the budget: each field holds its least
  EXPECT_EQ(MemoryFieldMaximum(kOutputLengthItem), 1000);
  EXPECT_EQ(MemoryFieldMaximum(kSampleLengthItem), 5000);
  EXPECT_EQ(MemoryFieldMaximum(kBusLengthItem), 1000);

  gMemoryBudget = 65000000;
  // At 44.1 frames a millisecond and four bytes a frame, 65,000,000 bytes last 368,480 ms. In the
  // other unit they are 16,250,000 frames, or 15869 when divided by 1024 and cut.
  EXPECT_EQ(AvailableMemoryText(), "Available: 368.48 sec.");
  EXPECT_EQ(MemoryLengthText(10000), "10.00");
  gPreferences.showLengthInKSamples = 1;
  EXPECT_EQ(AvailableMemoryText(), "Available: 15869 kSamples.");
  // 10000 ms are 441,000 frames, and divided by 1024 that is 430 after the cut. The text is padded
  // to five characters, the width of "10.00".
  EXPECT_EQ(MemoryLengthText(10000), "  430");
  gPreferences.showLengthInKSamples = 0;
}

TEST_F(MemoryTest, TheDialogOpensOnTheLaidOutLengthsAndOkOrCancelEndIt) {
  StopAudio();
  ReleaseAudioMemory();
  Lay({1000, 1234, 1000});
  // 1234 ms give 54,419.4 frames, cut to 54,419. Converted back, these are 1,233.99 ms, cut to
  // 1233, which is why OK stores a length one lower than the one laid here.
  ASSERT_EQ(gSampleFrames, 54419);
  gMemoryBudget = 65000000;
  QImage shown;
  // The dialog runs its own loop inside DoMenuCommand, so the capture and the closing key must be
  // scripted before the command is given.
  ScriptAt(2, [&shown] {
    shown = PortImage(FrontWindow());
    Key(Qt::Key_Period, Qt::ControlModifier);
  });
  StartScript();
  DoMenuCommand(131, 1);
  EXPECT_EQ(UnrunScriptSteps(), 0);
  EXPECT_EQ(gMemoryAvailableMs, 368480);
  EXPECT_EQ(gSampleBufferMs, 1234) << "Cancel puts the stored length back";
  EXPECT_EQ(gAudioStopped.load(), 0);
  ASSERT_FALSE(shown.isNull());
  EXPECT_TRUE(shown.save(QString::fromStdString(std::string(testing::TempDir()) + "memory-dialog.png")));

  ScriptAt(2, [] { Key(Qt::Key_Return); });
  StartScript();
  DoMenuCommand(131, 1);
  EXPECT_EQ(UnrunScriptSteps(), 0);
  EXPECT_EQ(gPreferences.sampleBufferMs, 1233) << "OK stores the length as laid out";
  EXPECT_EQ(gAudioRunning.load(), 1);
  EXPECT_EQ(gAudioStopped.load(), 0);
}

}  // namespace
