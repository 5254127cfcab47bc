// The preferences dialog: each item's setting after one step and OK or Cancel, the limits of
// the controllers and the trackers' frequencies, the drive and the position steps through the
// dialog, the velocity table at the thresholds' ends, the drawn texts and a capture.
#include <QImage>
#include <cmath>
#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <string>

#include "app/fields/ChoiceTables.h"
#include "app/settings/PreferencesDialog.h"
#include "data/setup/PreferenceSettings.h"
#include "data/setup/Preferences.h"
#include "data/setup/SetupChanged.h"
#include "engine/render/Crossfade.h"
#include "engine/voices/VoicePool.h"
#include "platform/Clock.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app/fields/FieldFixture.h"

namespace {

// Opens the preferences dialog under a script of timed mouse and key input, then compares the live
// settings with what OK or Cancel should leave. SetUp gives the settings known values, Run plays
// one action and ends the dialog, and the action comes from StepUp, Click or a test's own
// function. The dialog's working values stay in gPreferencesValues after it closes, so several
// tests open it once just to fill them and then query limits and texts directly. Times derive from
// a quarter of the double-click time, which decides when a held press has counted as a step.
uint32_t Quarter() { return GetDblTime() / 4; }

// The dialog's content lies at global (140, 60); its items' rectangles are the dialog's own.
constexpr int16_t kDialogLeft = 140;
constexpr int16_t kDialogTop = 60;

class PreferencesDialogTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    BuildSourceNameTables();
    gControlChannel = 0;
    gSaveOutputController = 10;
    gSaturateController = 126;
    gSaturationDrive = 1.25f;
    gConfiguredMaxVoices.store(16);
    gMaxVoices.store(16);
    // The divisor is 12700 over the number of steps, so 1270 stands for 10 steps.
    gPositionControlDivisor = 1270.0f;
    gInputFollowers[0] = InputFollowerSettings{0, 1, 36, 127, 0};
    gInputFollowers[1] = InputFollowerSettings{0, 1, 37, 127, 0};
    gPitchTrackers[0] = PitchTrackerSettings{0, 1, 0, 55, 7040};
    gPitchTrackers[1] = PitchTrackerSettings{0, 1, 0, 55, 7040};
    gVoiceLimitController = 33;
    gClearBufferController = 120;
    // Word 0 is the channel counted from zero, words 1 and 2 are controllers, words 3 to 6 are
    // notes, and word 7 is the X direct switch.
    const int32_t words[kRemoteControlWords] = {9, 1, 6, 60, 61, 62, 63, 0, 0};
    SetRemoteControlWords(words);
    // Also sets the step to 1/64 and the start to one minus that step, which the table test checks
    // after each run.
    SetCrossfadeFrames(64);
    gInputGain = 100;
    gSetupChanged = 0;
  }
  // The global point in the upper (or lower) half of an item, from the dialog's layout.
  static Point ItemPoint(const Rect& r, bool upper = true) {
    return P(kDialogLeft + (r.left + r.right) / 2, kDialogTop + (upper ? r.top + 4 : r.bottom - 4));
  }
  // Runs the dialog: `act` at tick 2, then Return (OK) or Command-"." (Cancel).
  static void Run(const std::function<void()>& act, bool ok) {
    ScriptAt(2, act);
    ScriptAt(4 * Quarter(), [ok] {
      if (ok) {
        Key(Qt::Key_Return);
      } else {
        Key(Qt::Key_Period, Qt::ControlModifier);
      }
    });
    StartScript();
    RunPreferencesDialog();
    EXPECT_EQ(UnrunScriptSteps(), 0);
    FlushEvents();
  }
  // One step up on an item: pressed in its upper half and held past a quarter of the
  // double-click time.
  static std::function<void()> StepUp(Rect r) {
    // The rectangle is captured by value because both functions run after StepUp has returned. The
    // release is scheduled from inside the press, a little over a quarter later, so the button is
    // held long enough for one step.
    return [r] {
      QTest::mousePress(FieldTestHandle(), Qt::LeftButton, {}, Q(ItemPoint(r)));
      ScriptAt(2 + Quarter() + 2, [r] { ReleaseAt(ItemPoint(r)); });
    };
  }
  // Press and release come in the same script step, so no time passes that could count as holding.
  static std::function<void()> Click(Rect r) {
    return [r] {
      QTest::mousePress(FieldTestHandle(), Qt::LeftButton, {}, Q(ItemPoint(r)));
      QTest::mouseRelease(FieldTestHandle(), Qt::LeftButton, {}, Q(ItemPoint(r)));
    };
  }
  static int32_t Word(int n) {
    int32_t words[kRemoteControlWords];
    GetRemoteControlWords(words);
    return words[n];
  }
};

// Rectangles of the items the table steps or clicks (the dialog's layout).
constexpr Rect Box(int16_t left, int16_t top, int16_t width) {
  return Rect{top, left, static_cast<int16_t>(top + 18), static_cast<int16_t>(left + width)};
}

TEST_F(PreferencesDialogTest, EachSettingAfterOkAndAfterCancel) {
  struct Case {
    const char* what;
    Rect item;
    bool click;  // flipped by a click rather than stepped
    std::function<double()> read;
    double before, afterOk, afterCancel;
  };
  // Rows marked "kept" change the live setting at once, so Cancel leaves the new value; the others
  // return to the old one. Items that drive two globals, such as the voice limit and the
  // crossfade, have a row for each. One position step up goes from 12700 / 10 to 12700 / 11.
  const Case cases[] = {
      {"control channel", Box(170, 40, 70), false, [] { return gControlChannel; }, 0, 1, 0},
      {"save output controller", Box(170, 62, 70), false, [] { return gSaveOutputController; }, 10, 11, 10},
      {"drive", Box(170, 106, 70), false, [] { return gSaturationDrive; }, 1.25f, 1.26f, 1.25f},
      {"voice limit", Box(170, 128, 70), false, [] { return gConfiguredMaxVoices.load(); }, 16, 17, 16},
      {"voices for new notes", Box(170, 128, 70), false, [] { return gMaxVoices.load(); }, 16, 17, 16},
      {"position steps", Box(170, 172, 70), false, [] { return gPositionControlDivisor; }, 1270.0f,
       12700.0f / 11.0f, 1270.0f},
      {"follower threshold: kept", Box(428, 62, 40), false, [] { return gInputFollowers[0].threshold; }, 127,
       128, 128},
      {"tracker lowest: kept", Box(448, 128, 40), false, [] { return gPitchTrackers[0].lowestHz; }, 55, 56, 56},
      {"voice-limit controller: kept", Box(170, 194, 70), false, [] { return gVoiceLimitController; }, 33, 34,
       34},
      {"remote channel", Box(170, 260, 70), false, [] { return Word(0); }, 9, 10, 9},
      {"remote X", Box(170, 282, 70), false, [] { return Word(1); }, 1, 2, 1},
      {"remote note 4", Box(472, 260, 40), false, [] { return Word(6); }, 63, 64, 63},
      {"X direct", Box(250, 284, 14), true, [] { return Word(7); }, 0, 1, 0},
      {"crossfade", Box(170, 348, 70), false, [] { return gCrossfadeFrames; }, 64, 65, 64},
      {"crossfade step", Box(170, 348, 70), false, [] { return gCrossfadeStep; }, 1.0f / 64, 1.0f / 65,
       1.0f / 64},
      {"tracker 2 on: kept", Box(536, 150, 60), true, [] { return gPitchTrackers[1].on; }, 0, 1, 1},
  };
  for (const Case& c : cases) {
    for (bool ok : {true, false}) {
      // The fixture is rebuilt by hand for each outcome, because a kept setting would otherwise
      // carry over into the next run. The framework's own TearDown then matches the last SetUp.
      TearDown();
      SetUp();
      ASSERT_EQ(c.read(), c.before) << c.what;
      Run(c.click ? Click(c.item) : StepUp(c.item), ok);
      EXPECT_EQ(c.read(), ok ? c.afterOk : c.afterCancel) << c.what << (ok ? " OK" : " Cancel");
      // Cancel leaves the flag at 0 even for the kept settings that did change.
      EXPECT_EQ(gSetupChanged, ok ? 1 : 0) << c.what;
      EXPECT_FLOAT_EQ(gCrossfadeStart, 1.0f - gCrossfadeStep) << c.what;
    }
  }
}

TEST_F(PreferencesDialogTest, ControllersAndFrequenciesKeepTheirLimits) {
  BuildSourceNameTables();
  Run([] {}, false);  // the dialog's values, taken from the live settings
  int32_t least = 0;
  int32_t most = 0;
  struct Case {
    int16_t item;
    int32_t least, most;
  };
  // The two frequencies bound each other: with 100 and 300 stored, the lowest may go from 55 to
  // 300 and the highest from 100 to 7040.
  gPreferencesValues.trackers[0].lowestHz = 100;
  gPreferencesValues.trackers[0].highestHz = 300;
  for (const Case c : {Case{5, 1, 128}, Case{6, 1, 128}, Case{27, 1, 128}, Case{30, 2, 128}, Case{31, 2, 128},
                       Case{20, 0, 132}, Case{21, 55, 300}, Case{22, 100, 7040}, Case{13, 0, 128},
                       Case{10, 5, 100}, Case{38, 16, 512}, Case{8, 1, 128}}) {
    ASSERT_TRUE(PreferencesItemLimits(c.item, &least, &most)) << c.item;
    EXPECT_EQ(least, c.least) << c.item;
    EXPECT_EQ(most, c.most) << c.item;
  }
  // A stored lowest above the highest edits as a fixed value.
  gPreferencesValues.trackers[1].lowestHz = 900;
  gPreferencesValues.trackers[1].highestHz = 400;
  ASSERT_TRUE(PreferencesItemLimits(25, &least, &most));
  EXPECT_EQ(least, 900);
  EXPECT_EQ(most, 900);
  ASSERT_TRUE(PreferencesItemLimits(26, &least, &most));
  EXPECT_EQ(least, 400);
  EXPECT_EQ(most, 400);
  // False means the item has no numeric range, so the two outputs must not be used.
  EXPECT_FALSE(PreferencesItemLimits(36, &least, &most));
  EXPECT_FALSE(PreferencesItemLimits(9, &least, &most));
}

TEST_F(PreferencesDialogTest, TextsShowTheValuesAsStoredAndNamesOutsideTheirTableAsBlanks) {
  Run([] {}, false);
  PreferencesDialogValues& v = gPreferencesValues;
  // The dialog's controller value is one above the number shown, which leaves 0 free for "---".
  v.saveController = 1;
  EXPECT_EQ(PreferencesItemText(5), "Ctr 0");
  v.saveController = 0;
  EXPECT_EQ(PreferencesItemText(5), "---");
  // Values past either end of the name table give an empty text instead of an index outside it.
  v.saveController = 500;
  EXPECT_EQ(PreferencesItemText(5), "");
  v.saveController = -3;
  EXPECT_EQ(PreferencesItemText(5), "");
  v.trackers[0].output = 129;
  EXPECT_EQ(PreferencesItemText(20), "Note");
  v.drivePercent = 999;
  EXPECT_EQ(PreferencesItemText(7), "999") << "shown as stored";
  EXPECT_EQ(PreferencesItemText(9), " ");
  EXPECT_EQ(PreferencesItemText(36), "");
}

TEST_F(PreferencesDialogTest, DriveAndPositionStepsSurviveTheDialog) {
  // Most hundredths have no exact float, yet each whole percent up to 200 must come back
  // unchanged, or opening the dialog and pressing OK would shift the drive. Values that are not
  // finite fall back to 125.
  for (int32_t percent = 0; percent <= 200; ++percent)
    EXPECT_EQ(DrivePercent(static_cast<float>(percent) / 100.0f), percent) << percent;
  EXPECT_EQ(DrivePercent(std::numeric_limits<float>::quiet_NaN()), 125);
  EXPECT_EQ(DrivePercent(std::numeric_limits<float>::infinity()), 125);

  gSaturationDrive = 0.57f;
  Run([] {}, true);
  EXPECT_EQ(gSaturationDrive, 0.57f);
  for (int32_t steps : {10, 100}) {
    gPositionControlDivisor = 12700.0f / static_cast<float>(steps);
    Run([] {}, true);
    EXPECT_FLOAT_EQ(gPositionControlDivisor, steps == 10 ? 1270.0f : 127.0f);
  }
  // Every count survives Cancel and the preferences' write.
  for (int32_t steps = 5; steps <= 100; ++steps) {
    // GatherPreferences recovers the count from the live divisor. Seven steps are stored as about
    // 1814.2857 and have to be written as 7 again.
    gPositionControlDivisor = 12700.0f / static_cast<float>(steps);
    Run([] {}, false);
    GatherPreferences();
    EXPECT_EQ(gPreferences.positionControlSteps, steps);
  }
}

TEST_F(PreferencesDialogTest, TheVelocityTableTakesThresholdsOf127And128) {
  gInputFollowers[0].threshold = 127;
  gInputFollowers[1].threshold = 128;
  // -1 marks untouched entries. A threshold of 127 fills just the last entry, and 128 lies past
  // it, so the second follower leaves the table alone.
  for (int32_t& entry : gLevelVelocityTable) entry = -1;
  Run([] {}, true);
  EXPECT_EQ(gLevelVelocityTable[127], 127);
  EXPECT_EQ(gLevelVelocityTable[126], -1) << "128 writes nothing";
}

TEST_F(PreferencesDialogTest, ASetupsRemoteSettingsAreShownAndEdited) {
  // What a loaded Setup's preferences hold for remote control.
  const int32_t loaded[kRemoteControlWords] = {4, 20, 30, 48, 49, 50, 51, 1, 0};
  std::copy(std::begin(loaded), std::end(loaded), gPreferences.remoteControl);
  // Makes the copied words live; the dialog takes its values from the live settings, so this has
  // to come before Run.
  ApplySetupPreferences();
  std::string shown[3];
  Run([&shown] {
    // The texts are read before the step, so the channel stored as 4 still shows as "5". The step
    // then raises the stored word to 5.
    for (int16_t item = 29; item <= 31; ++item) shown[item - 29] = PreferencesItemText(item);
    StepUp(Box(170, 260, 70))();
  }, true);
  EXPECT_EQ(shown[0], "5");
  EXPECT_EQ(shown[1], "Ctr 20");
  EXPECT_EQ(shown[2], "Ctr 30");
  EXPECT_EQ(Word(0), 5);
  EXPECT_EQ(Word(1), 20);
  EXPECT_EQ(Word(7), 1);
}

TEST_F(PreferencesDialogTest, ACaptureShowsTheDialog) {
  QImage shown;
  // The picture has to be taken inside the script, while the dialog is still the front window.
  Run([&shown] { shown = PortImage(FrontWindow()); }, false);
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown.width(), 610);
  EXPECT_TRUE(shown.save(QString::fromStdString(std::string(testing::TempDir()) + "preferences-dialog.png")));
}

}  // namespace
