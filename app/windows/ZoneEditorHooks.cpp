// The Zone editor's hooks, empty until its code installs them.
#include "app/windows/ZoneEditorHooks.h"

ZoneEditorHooks gZoneEditorHooks;
