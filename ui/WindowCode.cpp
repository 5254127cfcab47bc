// InstallWindowCode: every window family's install step, in one place.
#include "ui/WindowCode.h"

void InstallWindowCode() {}
