// InstallWindowCode: every window family's install step, in one place.
#include "ui/WindowCode.h"

#include "ui/editors/PatternEditorInstall.h"

void InstallWindowCode() { InstallPatternEditorCode(); }
