// Menu choices reach their commands: one table of (menu, item) -> the routine reached, the
// Windows menu's windows, the Preferences item, Save As whatever the save did, the recording
// counter, and command keys typed with their modifiers through the loop's key handler.
#include "app/MainEventLoop.h"
#include "app/menus/MenuBar.h"
#include "app/menus/MenuCommands.h"
#include "app/placeholders/PlaceholderCalls.h"
#include "app/windows/PresetsWindowHooks.h"
#include "data/setup/SetupSession.h"
#include "engine/exports/RecordingSaveRequest.h"
#include "platform/files/FileDialogs.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/events/Events.h"
#include "tests/app/menus/MenuFixture.h"

namespace {

// Sends menu choices through DoMenuCommand and typed keys through HandleKeyDown, then judges each
// by what it leaves behind: the placeholder calls recorded, the front window, the event queue or a
// global such as gRecordingCounter. TakeCalls joins the recorded names and empties the record, so
// a check sees just the calls since the last clear. The tests therefore clear the record after
// bringing a window forward and before the command under test. Hooks and dialog procedures are
// process-wide, so a test that replaces them puts the defaults back at its end.
TEST_F(MenuTest, EachChoiceReachesItsRoutineAndTheRestDoNothing) {
  struct Case {
    int16_t menu;
    int16_t item;
    const char* reached;  // the placeholder calls; "" for none
  };
  const Case cases[] = {
      {128, 2, ""},
      {129, 0, ""},
      {129, 3, ""},
      {129, 6, ""},
      {129, 13, ""},
      {130, 2, ""},
      {130, 12, "SetZoneFromSelection"},
      {130, 13, "ResyncZoneRegion"},
      {130, 14, "NormaliseShownZone"},
      {130, 15, "ReverseSelection"},
      {130, 16, "FadeInSelection"},
      {130, 17, "FadeOutSelection"},
      {130, 19, "FindZoneInPresets"},
      {130, 20, "FindNextZoneInPresets"},
      {131, 3, ""},
      {131, 7, ""},
      {132, 1, "SelectPresetAtClick"},
      {132, 2, ""},
      {132, 4, "StorePresetAs"},
      {132, 6, "ClearCurrentPreset"},
      {132, 7, "DeletePreset"},
      {133, 1, ""},
      {137, 3, ""},
      {135, 2, ""},
      {135, 27, ""},
      {136, 4, ""},
      {138, 4, ""},
      {138, 14, ""},
      {999, 1, ""},
  };
  // The Presets window's commands, reached through its hooks.
  gPresetsWindowHooks.selectPresetAtClick = [] { RecordPlaceholderCall("SelectPresetAtClick"); };
  gPresetsWindowHooks.storePresetAs = [] { RecordPlaceholderCall("StorePresetAs"); };
  gPresetsWindowHooks.clearCurrentPreset = [] { RecordPlaceholderCall("ClearCurrentPreset"); };
  gPresetsWindowHooks.deletePreset = [] { RecordPlaceholderCall("DeletePreset"); };
  ShowWindowInFront(kSetupWindow);
  // Cleared after the window is shown, so nothing recorded while it came forward is counted
  // against the first row, which expects no call.
  ClearPlaceholderCalls();
  for (const Case& c : cases) {
    DoMenuCommand(c.menu, c.item);
    // Taking the calls also empties the record for the next row, so an empty expectation proves
    // that this choice alone recorded nothing.
    EXPECT_EQ(TakeCalls(), c.reached) << c.menu << "/" << c.item;
    // The rows run without a reset between them, so an item that brought up another window fails
    // from its own row onwards.
    EXPECT_EQ(Front(), kSetupWindow) << c.menu << "/" << c.item;
  }
  gPresetsWindowHooks = PresetsWindowHooks{};
}

TEST_F(MenuTest, TheEditItemsRouteToTheFrontWindow) {
  ShowWindowInFront(kSampleEditorWindow);
  ClearPlaceholderCalls();
  // Seven items leave six names, so one of them records nothing while the Sample Editor is in
  // front. The joined string also fixes the order of the calls.
  for (int16_t item : {1, 3, 4, 5, 6, 8, 9}) DoMenuCommand(130, item);
  EXPECT_EQ(TakeCalls(),
            "UndoRedoSampleBuffer CutSampleSelection CopySampleSelection PasteSampleScratch SilenceSelection "
            "SelectWholeBuffer");
}

TEST_F(MenuTest, WindowsItemsBringTheirWindowToTheFront) {
  // Pairs of item number and window number. The two orders differ, so no arithmetic leads from one
  // to the other: item 4 opens window 5 and item 5 opens window 4.
  const std::pair<int16_t, WindowNumber> items[] = {
      {1, 0},   {3, 1},   {4, 5},   {5, 4},   {6, 10},  {7, 15},  {8, 13},  {9, 18},
      {10, 20}, {12, 2},  {13, 6},  {14, 9},  {15, 11}, {16, 14}, {17, 12}, {18, 17},
      {19, 21}, {20, 16}, {22, 8},  {23, 3},  {25, 7},  {26, 19}};
  for (const auto& [item, window] : items) {
    DoMenuCommand(kWindowsMenuId, item);
    EXPECT_EQ(Front(), window) << item;
    EXPECT_NE(gWindows[window].open, 0) << item;
  }
  // The menu has 26 items, so 27 lies one past the end. It must leave the window of the last pair,
  // {26, 19}, in front.
  DoMenuCommand(kWindowsMenuId, 27);
  EXPECT_EQ(Front(), kMetaControlWindow);
}

TEST_F(MenuTest, PreferencesItemAsksForTheDialogByAHighLevelEvent) {
  EventRecord event;
  // Empties the queue first, so an event left by the set-up cannot pass for the one the command
  // posts.
  while (TakeInputEvent(event)) {
  }
  DoMenuCommand(kAppleMenuId, 3);
  // Reads the queue to its end and keeps a match once found, so other events may come before or
  // after it.
  bool posted = false;
  while (TakeInputEvent(event)) posted = posted || (event.what == kHighLevelEvent && event.message == kPreferencesMessage);
  EXPECT_TRUE(posted);
}

// The save dialog sees the request set; afterwards it is clear, whether the dialog was
// cancelled or the save failed on a folder that does not exist.
int32_t gRequestSeenByDialog = -1;
// The path the next dialog answers; null makes that answer a cancel.
const char* gAnswerPath = nullptr;
// Answers the path once, then cancels, so that a save that asks again ends.
SaveFileAnswer AnswerSave(const SaveFileRequest&) {
  // -1 means that no dialog has been asked yet. Only the first dialog of a round is noted, so a
  // second one cannot overwrite what the first saw.
  if (gRequestSeenByDialog == -1) gRequestSeenByDialog = gSaveAsRequested;
  SaveFileAnswer answer;
  answer.chosen = gAnswerPath != nullptr;
  if (gAnswerPath != nullptr) answer.path = gAnswerPath;
  // The path is used up here, so a second request in the same round gets chosen == false.
  gAnswerPath = nullptr;
  return answer;
}

TEST_F(MenuTest, SaveAsAsksOnceAndLeavesTheRequestClear) {
  for (const char* path : {static_cast<const char*>(nullptr), "/nonexistent-vorn-folder/x/Setup"}) {
    FileDialogProcs procs;
    procs.save = AnswerSave;
    SetFileDialogProcs(procs);
    gAnswerPath = path;
    // Reset for each round; otherwise the 1 seen in the cancelled round would still stand in the
    // failing one.
    gRequestSeenByDialog = -1;
    // The Return keys are queued beforehand because DoMenuCommand deals with the alerts before it
    // returns. Only the round with a path can fail on the disk, so only it needs them.
    if (path != nullptr)
      for (int i = 0; i < 3; ++i) PostEvent(EventRecord{kKeyDown, 13, 0, {}, 0});  // answers the file alerts
    DoMenuCommand(kFileMenuId, 8);
    EventRecord left;
    // Takes out the keys that no alert used, so they do not wait for the next round or test.
    while (TakeInputEvent(left)) {
    }
    // 1 shows both that the dialog was reached and that the request was set by then; -1 would mean
    // no dialog at all.
    EXPECT_EQ(gRequestSeenByDialog, 1) << (path ? path : "cancelled");
    EXPECT_EQ(gSaveAsRequested, 0) << (path ? path : "cancelled");
  }
  SetFileDialogProcs(FileDialogProcs{});
}

TEST_F(MenuTest, ResetRecordingCounterShowsZero) {
  // Number and text both start away from zero, so the test fails if the command resets only one of
  // them.
  gRecordingCounter = 41;
  SetMenuItemText(kFileMenuId, kRecordingCounterItem, "Current: 041");
  DoMenuCommand(kFileMenuId, 12);
  EXPECT_EQ(gRecordingCounter, 0);
  EXPECT_EQ(GetMenuItemText(kFileMenuId, kRecordingCounterItem), "Current: 000");
}

TEST_F(MenuTest, CommandKeysTypedReachTheirItems) {
  struct Case {
    uint8_t key;
    uint16_t modifiers;
    WindowNumber front;  // expected front window afterwards
    const char* reached;
  };
  const Case cases[] = {
      {'z', kCommandKey, kSetupWindow, "UndoRedoPreset"},
      {'c', kCommandKey, kSetupWindow, "CopyVoiceLayer"},
      {'1', kCommandKey | kOptionKey, kZoneEditorWindow, ""},
      {'8', kCommandKey | kOptionKey, kMidiSnapshotEditorWindow, ""},
      {'P', kCommandKey | kOptionKey | kShiftKey, kPresetsWindow, ""},
      {'m', kCommandKey | kOptionKey, kMouseControlWindow, ""},
      {'f', kCommandKey, kMouseControlWindow, "FindZoneInPresets"},
      {'g', kCommandKey, kMouseControlWindow, ""},  // Find Next starts disabled
      {'q', kOptionKey, kMouseControlWindow, ""},   // no Command: not a menu key
  };
  for (const Case& c : cases) {
    // Setup in front decides where the Edit keys go: 'z' gives UndoRedoPreset here, while Edit
    // item 1 with the Sample Editor in front gives UndoRedoSampleBuffer.
    ShowWindowInFront(kSetupWindow);
    if (c.front == kMouseControlWindow) ShowWindowInFront(kMouseControlWindow);
    ClearPlaceholderCalls();
    // The character travels in the message and the held keys in the last field. The 'P' row sends
    // a capital because Shift is among its modifiers.
    EventRecord event{kKeyDown, c.key, 0, {}, c.modifiers};
    HandleKeyDown(event);
    EXPECT_EQ(Front(), c.front) << c.key;
    EXPECT_EQ(TakeCalls(), c.reached) << c.key;
  }
}

}  // namespace
