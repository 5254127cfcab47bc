// The Sample Editor's hooks.
#include "app/windows/SampleEditorHooks.h"

SampleEditorHooks gSampleEditorHooks;
