// The Controller editor's hooks.
#include "app/windows/ControllerEditorHooks.h"

ControllerEditorHooks gControllerEditorHooks;
