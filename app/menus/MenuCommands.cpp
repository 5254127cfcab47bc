// The command table of every menu item, the Windows menu's items and their windows.
#include "app/menus/MenuCommands.h"

#include "app/dialogs/AboutBox.h"
#include "app/environments/Environments.h"
#include "app/fields/PitchRangeDialog.h"
#include "app/menus/EditCommands.h"
#include "app/menus/MenuBar.h"
#include "app/menus/OptionsToggles.h"
#include "app/placeholders/CommandPlaceholders.h"
#include "app/settings/AudioSetupWindow.h"
#include "app/settings/MemoryDialog.h"
#include "app/windows/MidiWindowHooks.h"
#include "app/windows/PresetsWindowHooks.h"
#include "app/windows/ZoneLibraryHooks.h"
#include "app/windows/WindowActions.h"
#include "data/libraries/LibraryLoaders.h"
#include "data/libraries/LibraryWriters.h"
#include "data/setup/CloseSession.h"
#include "data/setup/DefaultSetup.h"
#include "data/setup/PresetStore.h"
#include "data/setup/ReadSetupFile.h"
#include "data/setup/SaveSetup.h"
#include "data/setup/SetupSession.h"
#include "data/hooks/DataUiHooks.h"
#include "engine/exports/BufferExports.h"
#include "engine/exports/OutputBufferExports.h"
#include "engine/exports/OutputGrab.h"
#include "engine/exports/RecordingSaveRequest.h"
#include "midi/setup/MidiSetup.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/events/Events.h"

namespace {

using Command = void (*)();

// Carries out a menu choice as one function call. DoMenuCommand receives the menu id and item,
// from a Command key among others, and passes them to RunCommand. That function deals with the
// Windows menu, the Options menu and the Environment names itself, and looks up everything else in
// kCommands. A row is tied to its menu item by the two numbers alone, so inserting or moving an
// item in a menu means renumbering the rows here.
struct MenuCommand {
  int16_t menu;
  int16_t item;
  Command command;
};

// The small wrappers give each call the void, no-argument shape that a table entry needs; a
// result, if there is one, is dropped.
void SaveSetupCommand() { SaveSetup(); }

// Save As: the request lasts for the one save, whatever it returned or showed.
void SaveSetupAsCommand() {
  // SaveSetup takes no argument, so the request travels in this global. Left at 1, it would still
  // be set at the next plain Save.
  gSaveAsRequested = 1;
  SaveSetup();
  gSaveAsRequested = 0;
}

void ShowPreferences() { PostHighLevelEvent(kPreferencesMessage); }
void ClearOutputBufferCommand() { ClearOutputBuffer(); }
void ShowMidiSetupCommand() { ShowMidiSetupWindow(); }
// The hook is tested when the item is chosen, so the item does nothing until a dialog has been
// installed. The two Find commands below work the same way.
void RunKeyboardMapCommand() {
  if (gRunKeyboardMidiMapDialog) gRunKeyboardMidiMapDialog();
}

void FindZoneCommand() {
  if (gZoneLibraryHooks.find != nullptr) gZoneLibraryHooks.find();
}
void FindNextZoneCommand() {
  if (gZoneLibraryHooks.findNext != nullptr) gZoneLibraryHooks.findNext();
}

// The save function is a template argument, so each library gets its own plain function that fits
// the table. The int result is discarded, and the dispatcher never learns how the save ended.
template <int (*Save)()>
void SaveLibraryAsCommand() {
  Save();
}

// File item 3 has no row because it opens a submenu, whose choices arrive under
// kSaveLibraryAsMenuId. The Presets lambdas capture nothing, so they convert to plain function
// pointers, and they read their hook at the time of the choice. A row for the Windows or Options
// menu would never run, since RunCommand returns before it reaches this table.
constexpr MenuCommand kCommands[] = {
    {kAppleMenuId, 1, ShowAboutBox},
    {kAppleMenuId, 3, ShowPreferences},
    {kFileMenuId, 1, NewSetup},
    {kFileMenuId, 2, OpenOtherSetup},
    {kFileMenuId, 4, LoadLibraryFiles},
    {kFileMenuId, 5, CloseFrontWindow},
    {kFileMenuId, 7, SaveSetupCommand},
    {kFileMenuId, 8, SaveSetupAsCommand},
    {kFileMenuId, 9, SaveBufferChoice},
    {kFileMenuId, 11, SaveOutputBufferAs},
    {kFileMenuId, 12, ResetRecordingCounter},
    {kFileMenuId, 15, CloseSession},
    {kEditMenuId, 1, UndoCommand},
    {kEditMenuId, 3, CutCommand},
    {kEditMenuId, 4, CopyCommand},
    {kEditMenuId, 5, PasteCommand},
    {kEditMenuId, 6, ClearCommand},
    {kEditMenuId, 8, DuplicateCommand},
    {kEditMenuId, 9, SelectAllCommand},
    {kEditMenuId, 11, ClearSampleBufferCommand},
    {kEditMenuId, 12, SetZoneFromSelectionCommand},
    {kEditMenuId, 13, ResyncZoneRegionCommand},
    {kEditMenuId, 14, NormaliseShownZoneCommand},
    {kEditMenuId, 15, ReverseSelectionCommand},
    {kEditMenuId, 16, FadeInSelectionCommand},
    {kEditMenuId, 17, FadeOutSelectionCommand},
    {kEditMenuId, 19, FindZoneCommand},
    {kEditMenuId, 20, FindNextZoneCommand},
    {kEditMenuId, 22, ClearOutputBufferCommand},
    {kSettingsMenuId, 1, ShowMemoryDialog},
    {kSettingsMenuId, 2, RunPitchRangeDialog},
    {kSettingsMenuId, 4, OpenAudioSetupWindow},
    {kSettingsMenuId, 5, ShowMidiSetupCommand},
    {kSettingsMenuId, 7, RunKeyboardMapCommand},
    {kPresetsMenuId, 1, [] { RunPresetsCommand(gPresetsWindowHooks.selectPresetAtClick); }},
    {kPresetsMenuId, 3, StoreCurrentPreset},
    {kPresetsMenuId, 4, [] { RunPresetsCommand(gPresetsWindowHooks.storePresetAs); }},
    {kPresetsMenuId, 6, [] { RunPresetsCommand(gPresetsWindowHooks.clearCurrentPreset); }},
    {kPresetsMenuId, 7, [] { RunPresetsCommand(gPresetsWindowHooks.deletePreset); }},
    {kSaveLibraryAsMenuId, 1, SaveLibraryAsCommand<SaveZoneLibraryAs>},
    {kSaveLibraryAsMenuId, 2, SaveLibraryAsCommand<SavePatternLibraryAs>},
    {kSaveLibraryAsMenuId, 3, SaveLibraryAsCommand<SaveEnvelopeLibraryAs>},
    {kSaveLibraryAsMenuId, 4, SaveLibraryAsCommand<SaveTableLibraryAs>},
    {kSaveLibraryAsMenuId, 5, SaveLibraryAsCommand<SaveControllerLibraryAs>},
    {kSaveLibraryAsMenuId, 6, SaveLibraryAsCommand<SaveSampleLibraryAs>},
    {kSaveLibraryAsMenuId, 7, SaveLibraryAsCommand<SaveMidiProcessorLibraryAs>},
    {kSaveLibraryAsMenuId, 8, SaveLibraryAsCommand<SaveMidiSnapshotLibraryAs>},
    {kEnvironmentMenuId, 1, NewEnvironment},
    {kEnvironmentMenuId, 2, StoreEnvironment},
    {kEnvironmentMenuId, 3, DeleteEnvironment},
};

// The item numbers have gaps (1 then 3, 10 then 12), so the window is looked up and not computed
// from the item.
struct WindowsItem {
  int16_t item;
  WindowNumber window;
};

// Item 27 and the separators have no window.
constexpr WindowsItem kWindowsItems[] = {
    {1, kSetupWindow},           {3, kZoneEditorWindow},          {4, kPatternEditorWindow},
    {5, kEnvelopeEditorWindow},  {6, kTableEditorWindow},         {7, kControllerEditorWindow},
    {8, kSampleEditorWindow},    {9, kMidiProcessorEditorWindow}, {10, kMidiSnapshotEditorWindow},
    {12, kZoneLibraryWindow},    {13, kPatternLibraryWindow},     {14, kEnvelopeLibraryWindow},
    {15, kTableLibraryWindow},   {16, kControllerLibraryWindow},  {17, kSampleLibraryWindow},
    {18, kMidiProcessorLibraryWindow}, {19, kMidiSnapshotLibraryWindow}, {20, kParameterLibraryWindow},
    {22, kPresetsWindow},        {23, kStatusWindow},             {25, kMouseControlWindow},
    {26, kMetaControlWindow},
};

void RunCommand(int16_t menuId, int16_t item) {
  if (menuId == kWindowsMenuId) {
    for (const WindowsItem& w : kWindowsItems)
      if (w.item == item) ShowWindowInFront(w.window);
    return;
  }
  if (menuId == kOptionsMenuId) {
    RunOptionsItem(item);
    return;
  }
  // The Environment names follow the fixed items, so the item becomes a 0-based index:
  // kFirstEnvironmentItem gives 0 and the next item 1. Items below that range fall through to the
  // table, which holds New, Store and Delete.
  if (menuId == kEnvironmentMenuId && item >= kFirstEnvironmentItem &&
      item < kFirstEnvironmentItem + kMaxEnvironmentItems) {
    SelectEnvironment(item - kFirstEnvironmentItem);
    return;
  }
  // The search does not stop at a match, so a pair entered twice would run both commands. Keep
  // each menu and item pair unique.
  for (const MenuCommand& c : kCommands)
    if (c.menu == menuId && c.item == item) c.command();
}

}  // namespace

// The highlight is cleared only after the command returns, so the title stays lit while a dialog
// run by the command is up.
void DoMenuCommand(int16_t menuId, int16_t item) {
  InitCursor();
  RunCommand(menuId, item);
  HiliteMenu(0);
}

void ResetRecordingCounter() {
  gRecordingCounter = 0;
  // The text is written out and not formatted from the counter, so a different starting value has
  // to be changed in both lines.
  SetMenuItemText(kFileMenuId, kRecordingCounterItem, "Current: 000");
}
