// InstallControllerEditorCode: the Controller editor's layout, draw callback, pane handlers
// and Edit hooks.
#pragma once

void InstallControllerEditorCode();
