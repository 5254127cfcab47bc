// The Zone editor's layout, draw callback, colour-bar handler and shell hooks.
#include "ui/editors/ZoneEditorInstall.h"

#include "app/windows/WindowCodeSeam.h"
#include "app/windows/ZoneEditorHooks.h"
#include "ui/editors/DynLSettings.h"
#include "ui/editors/ZoneChoiceHandlers.h"
#include "ui/editors/ZoneColourBar.h"
#include "ui/editors/ZoneEditorInit.h"
#include "ui/editors/ZoneEditorPanes.h"
#include "ui/editors/ZoneEditorSync.h"
#include "ui/editors/ZonePanels.h"
#include "ui/editors/ZoneRegionFields.h"
#include "ui/editors/ZoneSettingFields.h"
#include "ui/editors/ZoneSourcePanes.h"
#include "ui/editors/ZoneTableSlots.h"
#include "ui/editors/ZoneUndo.h"

// Connects the Zone editor to the rest of the program by storing function pointers; the handlers
// and hooks named here are only registered, not run. Window callbacks go in first, then pane
// handlers under their text names, then the hooks the shell calls through gZoneEditorHooks. At
// start-up LayoutZoneEditor has to run before InitZoneEditor, because the layout resets the state
// and value of every pane and would wipe what ShowPlayPanel sets up.
void InstallZoneEditorCode() {
  // The layout callback creates the pane areas and reports failure with false. Until it has run,
  // ZonePaneRect has no area to return, so drawing depends on it.
  SetWindowContents(kZoneEditorWindow, LayoutZoneEditor, DrawZoneEditorPlay);
  // These two calls register further handlers from their own modules, so a handler absent from the
  // list below may be set there.
  InstallDynLZoneHandlers();
  InstallZoneSourcePaneHandlers();
  // The text is the key a handler is registered under. The compiler checks the function but not
  // the string, so renaming a function leaves its key as it was, and a changed key must also be
  // changed wherever it is used.
  SetPaneHandler("PickZoneColour", PickZoneColour);
  SetPaneHandler("EditZoneStart", EditZoneStart);
  SetPaneHandler("EditZoneLength", EditZoneLength);
  SetPaneHandler("EditZoneRange", EditZoneRange);
  SetPaneHandler("ChooseZoneStartTable", ChooseZoneStartTable);
  SetPaneHandler("ChooseZoneLengthTable", ChooseZoneLengthTable);
  SetPaneHandler("ChooseZoneRangeTable", ChooseZoneRangeTable);
  SetPaneHandler("ChooseZoneType", ChooseZoneType);
  SetPaneHandler("ChooseRecZoneOption", ChooseRecZoneOption);
  SetPaneHandler("ChooseZonePlayMode", ChooseZonePlayMode);
  SetPaneHandler("ChooseZonePositionOption", ChooseZonePositionOption);
  SetPaneHandler("ChooseZonePane5Option", ChooseZonePane5Option);
  SetPaneHandler("EditZoneNumber", EditZoneNumber);
  SetPaneHandler("RenameZone", RenameZone);
  SetPaneHandler("ChooseZoneOutput", ChooseZoneOutput);
  SetPaneHandler("ChooseZoneInputOrLink", ChooseZoneInputOrLink);
  SetPaneHandler("ToggleZoneFilterView", ToggleZoneFilterView);
  // Off and the four types each have their own function, so another filter type needs a new
  // handler and a new line here.
  SetPaneHandler("SetZoneFilterOff", SetZoneFilterOff);
  SetPaneHandler("SetZoneFilterType1", SetZoneFilterType1);
  SetPaneHandler("SetZoneFilterType2", SetZoneFilterType2);
  SetPaneHandler("SetZoneFilterType3", SetZoneFilterType3);
  SetPaneHandler("SetZoneFilterType4", SetZoneFilterType4);
  SetPaneHandler("EditZoneFilterFreq", EditZoneFilterFreq);
  SetPaneHandler("ChooseZoneFilterFreqTable", ChooseZoneFilterFreqTable);
  SetPaneHandler("ChooseZoneFilterFreqEnvelope", ChooseZoneFilterFreqEnvelope);
  SetPaneHandler("EditZoneFilterFreqDepth", EditZoneFilterFreqDepth);
  SetPaneHandler("EditZoneFilterQ", EditZoneFilterQ);
  SetPaneHandler("ChooseZoneFilterQTable", ChooseZoneFilterQTable);
  SetPaneHandler("ChooseZoneFilterQEnvelope", ChooseZoneFilterQEnvelope);
  SetPaneHandler("EditZoneFilterQDepth", EditZoneFilterQDepth);
  SetPaneHandler("EditZoneTranspose", EditZoneTranspose);
  SetPaneHandler("ChooseZoneTransposeTable", ChooseZoneTransposeTable);
  SetPaneHandler("ChooseZoneLoopMode", ChooseZoneLoopMode);
  SetPaneHandler("ChooseZonePane35Option", ChooseZonePane35Option);
  SetPaneHandler("ChooseZonePane36Option", ChooseZonePane36Option);
  SetPaneHandler("ChooseZoneEnvelope", ChooseZoneEnvelope);
  SetPaneHandler("ChooseZoneEnvelopeTable", ChooseZoneEnvelopeTable);
  SetPaneHandler("EditZoneLevel", EditZoneLevel);
  SetPaneHandler("ChooseZoneLevelTable", ChooseZoneLevelTable);
  SetPaneHandler("EditZonePan", EditZonePan);
  SetPaneHandler("ChooseZonePanTable", ChooseZonePanTable);
  SetPaneHandler("EditZoneModeParameter", EditZoneModeParameter);
  SetPaneHandler("ChooseZoneModeParameterTable", ChooseZoneModeParameterTable);
  SetPaneHandler("EditZoneInputLevel", EditZoneInputLevel);
  SetPaneHandler("ChooseZoneInputLevelTable", ChooseZoneInputLevelTable);
  SetPaneHandler("EditRecZoneOutLevel", EditRecZoneOutLevel);
  SetPaneHandler("ChooseRecZoneOutTable", ChooseRecZoneOutTable);
  SetPaneHandler("EditRecZoneFeedback", EditRecZoneFeedback);
  SetPaneHandler("ChooseRecZoneFeedbackTable", ChooseRecZoneFeedbackTable);
  SetPaneHandler("EditRecZoneOverdrive", EditRecZoneOverdrive);
  SetPaneHandler("ChooseRecZoneOverdriveTable", ChooseRecZoneOverdriveTable);
  SetPaneHandler("EditRecZoneThreshold", EditRecZoneThreshold);
  SetPaneHandler("ChooseRecZoneThresholdTable", ChooseRecZoneThresholdTable);
  SetPaneHandler("ChooseWaveTable1", ChooseWaveTable1);
  SetPaneHandler("ChooseWaveTable2", ChooseWaveTable2);
  SetPaneHandler("ChooseZoneWaveMixEnvelope", ChooseZoneWaveMixEnvelope);
  SetPaneHandler("ChooseZoneExtraTable", ChooseZoneExtraTable);
  // The hook passes on InitZoneEditor's result: it is false when the default zone cannot be made,
  // and in that case the shown zone, the Play panel and the string and curve tables are left
  // untouched. On success zone 0 is both the shown zone and the zone to edit.
  gZoneEditorHooks.initZoneEditor = InitZoneEditor;
  gZoneEditorHooks.refreshZoneEditor = RefreshZoneEditor;
  // Hook and function names differ here and in several lines around it, so a search for the hook's
  // name finds this assignment and its callers, not the function that does the work.
  gZoneEditorHooks.syncZoneEditor = FollowZoneToEdit;
  gZoneEditorHooks.showZonePanel = SelectShownZonePanel;
  gZoneEditorHooks.reshowZoneEditor = ReshowShownZone;
  // Undo, copy and paste reach the zone code through these pointers. The undo state behind them is
  // reset at the end of LayoutZoneEditor.
  gZoneEditorHooks.undoRedo = UndoRedoZone;
  gZoneEditorHooks.copy = CopyZone;
  gZoneEditorHooks.paste = PasteZone;
  gZoneEditorHooks.undoState = ZoneUndoState;
}
