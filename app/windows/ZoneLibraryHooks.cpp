// The Zone Library's hooks.
#include "app/windows/ZoneLibraryHooks.h"

ZoneLibraryHooks gZoneLibraryHooks;
