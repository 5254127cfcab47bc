// The Zone editor's layout, draw callback, colour-bar handler and shell hooks.
#include "ui/editors/ZoneEditorInstall.h"

#include "app/windows/WindowCodeSeam.h"
#include "app/windows/ZoneEditorHooks.h"
#include "ui/editors/ZoneColourBar.h"
#include "ui/editors/ZoneEditorInit.h"
#include "ui/editors/ZoneEditorPanes.h"
#include "ui/editors/ZoneEditorSync.h"
#include "ui/editors/ZonePanels.h"
#include "ui/editors/ZoneRegionFields.h"
#include "ui/editors/ZoneUndo.h"

void InstallZoneEditorCode() {
  SetWindowContents(kZoneEditorWindow, LayoutZoneEditor, DrawZoneEditorPlay);
  SetPaneHandler("PickZoneColour", PickZoneColour);
  SetPaneHandler("EditZoneStart", EditZoneStart);
  SetPaneHandler("EditZoneLength", EditZoneLength);
  SetPaneHandler("EditZoneRange", EditZoneRange);
  SetPaneHandler("ChooseZoneStartTable", ChooseZoneStartTable);
  SetPaneHandler("ChooseZoneLengthTable", ChooseZoneLengthTable);
  SetPaneHandler("ChooseZoneRangeTable", ChooseZoneRangeTable);
  // Pane 10 of a Play zone is its link until the input and link choice of every type arrives.
  SetPaneHandler("ChooseZoneInputOrLink", ChooseLinkedZone);
  gZoneEditorHooks.initZoneEditor = InitZoneEditor;
  gZoneEditorHooks.refreshZoneEditor = RefreshZoneEditor;
  gZoneEditorHooks.syncZoneEditor = FollowZoneToEdit;
  gZoneEditorHooks.showZonePanel = SelectShownZonePanel;
  gZoneEditorHooks.reshowZoneEditor = ReshowShownZone;
  gZoneEditorHooks.undoRedo = UndoRedoZone;
  gZoneEditorHooks.copy = CopyZone;
  gZoneEditorHooks.paste = PasteZone;
  gZoneEditorHooks.undoState = ZoneUndoState;
}
