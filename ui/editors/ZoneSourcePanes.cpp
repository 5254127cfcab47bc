// The Load, LSes and Copy panes' handlers by their table names.
#include "ui/editors/ZoneSourcePanes.h"

#include "app/windows/WindowCodeSeam.h"
#include "ui/editors/ZoneCopyFields.h"
#include "ui/editors/ZoneLoadFile.h"
#include "ui/editors/ZoneSessionField.h"

// Ties each handler function to the name the pane table knows it by, so a string here has to
// change together with its table entry. The functions themselves come from the Load, session and
// Copy modules.
void InstallZoneSourcePaneHandlers() {
  SetPaneHandler("ShowNameBoxOnlyAlert", ShowNameBoxOnlyAlert);
  SetPaneHandler("ToggleLoadStereo", ToggleLoadStereo);
  SetPaneHandler("ToggleLoadOption", ToggleLoadOption);
  SetPaneHandler("EditLSesSession", EditLSesSession);
  SetPaneHandler("ToggleCopySource", ToggleCopySource);
  SetPaneHandler("EditCopyOffset", EditCopyOffset);
  SetPaneHandler("EditCopyLength", EditCopyLength);
}
