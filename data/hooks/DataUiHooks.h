// What the file and library code asks of the windows without depending on them: alerts and
// questions, menu items, list rows, redraws and the editors' refreshes. The window framework
// installs the real ones; until then stubs stand in (alerts go to stderr). Main thread only.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "data/libraries/LibraryKinds.h"
#include "data/setup/PreferencesRecord.h"
#include "platform/files/FileSpec.h"

struct SampleFileRecord;

// The Save Buffer dialog's filter: the item a click was tracked in and whether the mouse was
// released inside it; answers the item the click chooses, or 0 when the click does nothing.
using SaveBufferChoiceFilterProc = int (*)(int item, bool releasedInside);

// The menus that list a library's names. Table names go to all three Table menus.
enum class LibraryMenu { Zones, Envelopes, Patterns, Tables, Controllers, MidiSnapshots };

// The windows a library or Setup load redraws.
enum class DataWindow {
  ZoneLibrary,
  EnvelopeLibrary,
  PatternLibrary,
  TableLibrary,
  ControllerLibrary,
  SampleLibrary,
  ZoneEditor,
  EnvelopeEditor,
  PatternEditor,
  TableEditor,
  ControllerEditor,
  SetupWindow,
  MouseControl,
  SampleEditor,
};

struct DataUiHooks {
  // Shows a note alert; returns the item hit (1 for the default button).
  int (*showNoteAlert)(std::string_view title, std::string_view text, std::string_view button) =
      nullptr;
  void (*showArrowCursor)() = nullptr;
  void (*showWatchCursor)() = nullptr;
  // Alert 110 for a file kind the program cannot read yet; returns -1.
  int (*showNotYetAvailable)(const FileSpec& file) = nullptr;
  // The note alert of an alert code.
  void (*showAlert)(int code) = nullptr;
  // The "Load Library" question of a library kind: true for "Append".
  bool (*askAppendOrReplace)(int kind) = nullptr;
  // "File Error!" with the text of a file result code.
  void (*reportFileError)(int err) = nullptr;
  // Appends a name to a library menu; removes `count` library items from its first one.
  void (*appendMenuItem)(LibraryMenu menu, std::string_view name) = nullptr;
  void (*deleteMenuItems)(LibraryMenu menu, int count) = nullptr;
  // Replaces every row of a library's list window and selects row 0.
  void (*setListRows)(LibraryKind kind, std::span<const std::string> rows) = nullptr;
  void (*redrawWindow)(DataWindow window) = nullptr;
  void (*refreshSetupRegions)() = nullptr;
  // Brings gZoneToEdit into the Zone editor: gShownZone and the panel follow whether the window
  // is open or not, and the window shows them when it is.
  void (*syncZoneEditor)() = nullptr;
  // Shows gShownZone again after its record was replaced in place (a library load).
  void (*reshowZoneEditor)() = nullptr;
  void (*markZonesUsedByPresets)() = nullptr;
  void (*clearElementMenu)(int pattern) = nullptr;
  void (*fillElementMenu)(int pattern) = nullptr;
  void (*rebuildSampleList)() = nullptr;
  // A file joined the Sample Library at its end (gSampleFileCount counts it already).
  void (*sampleFileAdded)() = nullptr;
  // Gives the Sample Library's bank menu exactly these items after its first.
  void (*setSampleBankItems)(std::span<const char* const> items) = nullptr;
  // Runs the Save Buffer dialog until an item of 2 or more is hit; clicks on items go through
  // `filter`. Returns the item hit (0 when the dialog could not be shown).
  int (*runSaveBufferDialog)(SaveBufferChoiceFilterProc filter) = nullptr;
  // Links Sample Library entry `number` (1-based) to the Preset of gClickedPresetRow.
  void (*linkSampleFileToPreset)(SampleFileRecord* entry, int number, bool ask) = nullptr;
  // Sets the text of File menu item `item`.
  void (*setFileMenuItemText)(int item, std::string_view text) = nullptr;
  // The save-changes question: 1 Save, 2 Cancel, 3 Don't save.
  int (*askSaveChanges)(std::string_view title, std::string_view text) = nullptr;
  // A yes/no question chosen by its code (43: store the edited Preset); true for yes.
  bool (*askQuestion)(int code) = nullptr;
  // A question with its own text whose default button, "No", changes nothing; true for "Yes".
  bool (*askYesNo)(std::string_view title, std::string_view text) = nullptr;
  void (*setSetupWindowTitle)(std::string_view title) = nullptr;
  // Replaces the 128 rows of the Presets list and selects `selected`.
  void (*setPresetRows)(std::span<const std::string> rows, int selected) = nullptr;
  // Rebuilds the Environment menu from gEnvironments; marks and presses Environment `index`.
  void (*buildEnvironmentMenu)() = nullptr;
  void (*selectEnvironment)(int32_t index) = nullptr;
  // Places the Toolbar window and shows or hides it; reports where it stands.
  void (*placeToolbar)(int32_t left, int32_t top, bool shown) = nullptr;
  bool (*toolbarPosition)(int32_t& left, int32_t& top) = nullptr;
  // The Options menu: check marks of items 5, 1 and 2, and item 11's text.
  void (*setOptionsMarks)(bool followLayer, bool releaseOnChange, bool writeRecordings,
                          bool lengthInKSamples) = nullptr;
  // Fills the 22 placements of the windows as they stand; false keeps the stored ones.
  bool (*windowPlacements)(WindowPlacement (&out)[kWindowCount]) = nullptr;
  // Invalidates the file-name pane of a library's window.
  void (*redrawLibraryFileName)(LibraryKind kind) = nullptr;
  // Invalidates the whole content of every open window.
  void (*redrawAllWindows)() = nullptr;
  // Chooses the Zone editor panel of the shown zone (its type is passed), without drawing.
  void (*showZonePanel)(int32_t zoneType) = nullptr;
  // Rewrites one row (a 0-based slot) of the Presets list.
  void (*setPresetRow)(int32_t slot, std::string_view row) = nullptr;
  // The Status window shows gStatusRangeStart/Length as its range (marker and view scale).
  void (*showStatusRange)() = nullptr;
  // Draws the status line at gStatusLevel (3: only the play-position readout).
  void (*drawStatusLine)() = nullptr;
  // Item i (1..128) of the Snap Set menu takes the name of Snap Set i.
  void (*rebuildSnapSetMenu)() = nullptr;
};

// A null member keeps the stand-in.
void SetDataUiHooks(const DataUiHooks& hooks);

int ShowNoteAlert(std::string_view title, std::string_view text, std::string_view button);
void ShowArrowCursor();
void ShowWatchCursor();
int ShowNotYetAvailable(const FileSpec& file);
void ShowAlert(int code);
bool AskAppendOrReplace(int kind);
void ReportFileError(int err);
void AppendLibraryMenuItem(LibraryMenu menu, std::string_view name);
void DeleteLibraryMenuItems(LibraryMenu menu, int count);
void SetLibraryListRows(LibraryKind kind, std::span<const std::string> rows);
void RedrawDataWindow(DataWindow window);
void RefreshSetupRegions();
void SyncZoneEditor();
void ReshowZoneEditor();
void MarkZonesUsedByPresets();
void ClearElementMenu(int pattern);
void FillElementMenu(int pattern);
void RebuildSampleList();
void SampleFileAdded();
void SetSampleBankItems(std::span<const char* const> items);
int RunSaveBufferDialog(SaveBufferChoiceFilterProc filter);
void LinkSampleFileToPreset(SampleFileRecord* entry, int number, bool ask);
void SetFileMenuItemText(int item, std::string_view text);
int AskSaveChanges(std::string_view title, std::string_view text);
bool AskQuestion(int code);
bool AskYesNo(std::string_view title, std::string_view text);
void SetSetupWindowTitle(std::string_view title);
void SetPresetRows(std::span<const std::string> rows, int selected);
void BuildEnvironmentMenu();
void SelectEnvironment(int32_t index);
void PlaceToolbar(int32_t left, int32_t top, bool shown);
void GatherToolbarPosition(int32_t& left, int32_t& top);
void SetOptionsMarks(bool followLayer, bool releaseOnChange, bool writeRecordings,
                     bool lengthInKSamples);
void GatherWindowPlacements(WindowPlacement (&placements)[kWindowCount]);
void RedrawLibraryFileName(LibraryKind kind);
void RedrawAllWindows();
void ShowZonePanel(int32_t zoneType);
void SetPresetRow(int32_t slot, std::string_view row);
void ShowStatusRange();
void DrawStatusLine();
void RebuildSnapSetMenuItems();
