// The Zone editor's layout, draw callback, colour-bar handler and shell hooks.
#include "ui/editors/ZoneEditorInstall.h"

#include "app/windows/WindowCodeSeam.h"
#include "app/windows/ZoneEditorHooks.h"
#include "ui/editors/ZoneColourBar.h"
#include "ui/editors/ZoneEditorInit.h"
#include "ui/editors/ZoneEditorPanes.h"
#include "ui/editors/ZoneEditorSync.h"
#include "ui/editors/ZonePanels.h"

void InstallZoneEditorCode() {
  SetWindowContents(kZoneEditorWindow, LayoutZoneEditor, DrawZoneEditorPlay);
  SetPaneHandler("PickZoneColour", PickZoneColour);
  gZoneEditorHooks.initZoneEditor = InitZoneEditor;
  gZoneEditorHooks.refreshZoneEditor = RefreshZoneEditor;
  gZoneEditorHooks.syncZoneEditor = FollowZoneToEdit;
  gZoneEditorHooks.showZonePanel = SelectShownZonePanel;
  gZoneEditorHooks.reshowZoneEditor = ReshowShownZone;
}
