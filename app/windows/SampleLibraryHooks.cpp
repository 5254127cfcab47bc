// The Sample Library's hooks.
#include "app/windows/SampleLibraryHooks.h"

SampleLibraryHooks gSampleLibraryHooks;
