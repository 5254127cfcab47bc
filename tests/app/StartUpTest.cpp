// vornx's start-up in-process on the offscreen desktop: the order of its steps as the
// placeholders saw them, the failure paths with what runs and what is skipped and the exit
// status, the audio memory's fallback, and the memory budget's arithmetic.
#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "app/InitWindows.h"
#include "app/MemoryBudget.h"
#include "app/StartUp.h"
#include "app/menus/MenuBar.h"
#include "app/placeholders/PlaceholderCalls.h"
#include "app/placeholders/SampleWindowsPlaceholder.h"
#include "app/windows/ListWindowHooks.h"
#include "app/windows/MidiSnapshotEditorHooks.h"
#include "app/windows/WindowRegistry.h"
#include "data/hooks/EngineAccess.h"
#include "app/windows/ZoneEditorHooks.h"
#include "data/libraries/ClearLibraries.h"
#include "data/libraries/Libraries.h"
#include "data/records/Memory.h"
#include "data/records/PresetDefaults.h"
#include "data/setup/KeyboardMap.h"
#include "data/records/ZoneDefaults.h"
#include "data/setup/Preferences.h"
#include "engine/memory/AudioMemory.h"
#include "engine/memory/SetupAudioMemory.h"
#include "tests/app/AppFixture.h"
#include "tests/app/SetupHookRecorder.h"
#include "tests/app/SampleEditorHookRecorder.h"
#include "tests/app/StatusHookRecorder.h"
#include "tests/support/TempFolder.h"

namespace {

// The Zone editor's start-up as the shell sees it: recorded, making the default zone unless
// told to fail as an allocation failure does.
bool gZoneEditorStartFails = false;

struct ZoneEditorStartRecorder {
  ZoneEditorStartRecorder() {
    gZoneEditorHooks.initZoneEditor = [] {
      RecordPlaceholderCall("InitZoneEditor");
      return !gZoneEditorStartFails && CreateDefaultZone();
    };
  }
  ~ZoneEditorStartRecorder() { gZoneEditorHooks = ZoneEditorHooks{}; }
  ZoneEditorStartRecorder(const ZoneEditorStartRecorder&) = delete;
  ZoneEditorStartRecorder& operator=(const ZoneEditorStartRecorder&) = delete;
};

// The list windows whose lists their own code makes, as the shell sees them: recorded.
struct ListCreationRecorder {
  ListCreationRecorder() {
    gListWindowHooks[kZoneLibraryWindow].createList = [] { RecordPlaceholderCall("CreateZoneLibraryList"); };
    gListWindowHooks[kPatternLibraryWindow].createList = [] { RecordPlaceholderCall("CreatePatternLibraryList"); };
    gListWindowHooks[kPresetsWindow].createList = [] { RecordPlaceholderCall("CreatePresetList"); };
    gListWindowHooks[kEnvelopeLibraryWindow].createList = [] { RecordPlaceholderCall("CreateEnvelopeLibraryList"); };
    gListWindowHooks[kTableLibraryWindow].createList = [] { RecordPlaceholderCall("CreateTableLibraryList"); };
    gListWindowHooks[kControllerLibraryWindow].createList = [] { RecordPlaceholderCall("CreateControllerLibraryList"); };
    gListWindowHooks[kParameterLibraryWindow].createList = [] { RecordPlaceholderCall("CreateParameterLibraryList"); };
    gListWindowHooks[kMidiSnapshotLibraryWindow].createList = [] { RecordPlaceholderCall("CreateMidiSnapshotLibraryList"); };
    gListWindowHooks[kSampleLibraryWindow].createList = [] { RecordPlaceholderCall("CreateSampleLibraryList"); };
    gListWindowHooks[kMidiProcessorLibraryWindow].createList = [] { RecordPlaceholderCall("CreateMidiProcessorLibraryList"); };
    gMidiSnapshotEditorHooks.createList = [] { RecordPlaceholderCall("CreateMidiSnapshotEventList"); };
  }
  ~ListCreationRecorder() {
    for (ListWindowHooks& hooks : gListWindowHooks) hooks = ListWindowHooks{};
    gMidiSnapshotEditorHooks = MidiSnapshotEditorHooks{};
  }
  ListCreationRecorder(const ListCreationRecorder&) = delete;
  ListCreationRecorder& operator=(const ListCreationRecorder&) = delete;
};

class StartUpTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    setenv("XDG_CONFIG_HOME", (folder_.path + "/config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (folder_.path + "/cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folder_.path.c_str(), 1);
    setenv("JACK_NO_START_SERVER", "1", 1);
    setenv("JACK_DEFAULT_SERVER", "vorn-no-such-server", 1);
    ClearPlaceholderCalls();
  }
  void TearDown() override {
    gSystemCheckFails = gMenuBarFails = gBuiltinTablesFail = gZoneEditorStartFails = false;
    gToolbarWindow = kNoWindow;  // closed with the desktop: the next start-up makes it anew
    // The program installed the engine's hooks; the tests after this one run without an engine.
    SetEngineAccessHooks(EngineAccessHooks{});
    ReleaseWindowSlots();
    ClearAllLibraries();
    DesktopTest::TearDown();
  }

  // Runs the program; an alert it shows on the way takes the Return queued here.
  int Run(bool answerAlert) {
    if (answerAlert) {
      EventRecord key;
      key.what = kKeyDown;
      key.message = 13;
      PostEvent(key);
    }
    char name[] = "vornx";
    char* argv[] = {name, nullptr};
    return RunVornX(1, argv);
  }

  bool PreferencesWritten() const {
    return std::filesystem::exists(folder_.path + "/config/Vorn X/Vorn X Preferences");
  }

  static bool Called(const char* name) {
    return std::find(gPlaceholderCalls.begin(), gPlaceholderCalls.end(), name) != gPlaceholderCalls.end();
  }

  TempFolder folder_;
  SetupHookRecorder hooks_;
  ZoneEditorStartRecorder zoneEditor_;
  ListCreationRecorder lists_;
  StatusHookRecorder statusHooks_;
  SampleEditorHookRecorder sampleEditorHooks_;
};

// A failed built-in table set lets start-up complete, makes one pass and shuts down normally:
// every step ran, in its order.
TEST_F(StartUpTest, EveryStepRunsInOrderAndOnePassFollowsFailedTables) {
  gBuiltinTablesFail = true;
  EXPECT_EQ(Run(false), 1);
  const std::vector<std::string> expected = {
      "CacheStatusPaneRects", "SetControllerPaneTextSize 12",
      // the lists
      "ComputeStatusGeometry", "InitSampleEditor", "InitZoneEditor",
      "CreateZoneLibraryList", "CreatePatternLibraryList", "CreatePresetList", "CreateEnvelopeLibraryList",
      "CreateTableLibraryList", "CreateMidiSnapshotLibraryList", "CreateSampleLibraryList",
      "CreateControllerLibraryList", "CreateMidiProcessorLibraryList", "CreateParameterLibraryList",
      "CreateMidiSnapshotEventList",
      // the loop's first pass
      "StoreViewMemory"};
  EXPECT_EQ(gPlaceholderCalls, expected);
  EXPECT_TRUE(PreferencesWritten());
  // The data the lists start with exists.
  EXPECT_EQ(gZoneCount, 1);
  // The computer keyboard's map starts from its defaults: "A" plays note 48, "9" note 45.
  EXPECT_EQ(gKeyboardMap.entries[0].note, 48);
  EXPECT_EQ(gKeyboardMap.entries[35].note, 45);
  EXPECT_EQ(gPatternCount, 1);
  EXPECT_STREQ(gPresets[0]->name, "Init Preset");
}

TEST_F(StartUpTest, EachFailurePathStopsWhereItShould) {
  struct Case {
    const char* name;
    bool* fault;
    bool alert;            // an alert with text is shown and answered
    const char* lastCall;  // the last placeholder reached
    const char* notCalled;
  };
  const Case cases[] = {
      {"system too old", &gSystemCheckFails, true, nullptr, "CacheStatusPaneRects"},
      {"menu bar", &gMenuBarFails, false, nullptr, "CacheStatusPaneRects"},
      {"status pane rectangles", &StatusHookRecorder::failPaneRects, true, "CacheStatusPaneRects", "SetControllerPaneTextSize 12"},
      // Without the default zone the lists, the loop and shutdown's writes never come.
      {"default zone", &gZoneEditorStartFails, false, "InitZoneEditor", "CreateZoneLibraryList"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearPlaceholderCalls();
    *c.fault = true;
    EXPECT_EQ(Run(c.alert), 1);
    *c.fault = false;
    if (c.lastCall == nullptr) {
      EXPECT_TRUE(gPlaceholderCalls.empty());
    } else {
      ASSERT_FALSE(gPlaceholderCalls.empty());
      EXPECT_EQ(gPlaceholderCalls.back(), c.lastCall);
    }
    EXPECT_FALSE(Called(c.notCalled));
    // The process ends at once: no shutdown step, so no preferences.
    EXPECT_FALSE(PreferencesWritten());
    TearDown();
    SetUp();
  }
}

TEST_F(StartUpTest, PreferredAudioMemoryOutOfReachFallsBackToTheLeastLengths) {
  ReadPreferences();
  gPreferences.sampleBufferMs = std::numeric_limits<int32_t>::max();
  gPreferencesLoaded = 1;
  ASSERT_EQ(WritePreferences(), 0);
  gBuiltinTablesFail = true;
  EXPECT_EQ(Run(true), 1);
  EXPECT_EQ(gSampleBufferMs, kMinSampleBufferMs);
  EXPECT_EQ(gOutputBufferMs, kMinOutputBufferMs);
  EXPECT_TRUE(Called("StoreViewMemory"));
}

TEST(MemoryBudget, SinglePrecisionThenSeventyPercentWithinThirtyTwoBits) {
  struct Case {
    int64_t physical;
    uint32_t budget;
  };
  constexpr uint32_t kLargest = 2147483647u - 12681216u - 4096u;
  const Case cases[] = {
      {-1, 65000000u},                   // no answer
      {1073741824, 751619276u},          // 1 GB: 0.7 of it, truncated
      {33554435, 23488105u},             // rounds up to 33,554,436 in single precision first
      {3221225472LL, kLargest},          // 3 GB: beyond a signed 32-bit size, capped
      {68719476736LL, kLargest},         // 64 GB
  };
  for (const Case& c : cases) EXPECT_EQ(ComputeMemoryBudget(c.physical), c.budget) << c.physical;
}

}  // namespace
