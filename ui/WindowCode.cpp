// InstallWindowCode: every window family's install step, in one place.
#include "ui/WindowCode.h"

#include "ui/editors/ZoneEditorInstall.h"

void InstallWindowCode() { InstallZoneEditorCode(); }
