// InitControllerEditor: the Controller editor's panes, its window picture and the pressed-button
// picture. Main thread, at start-up.
#pragma once

// False when an allocation failed.
bool InitControllerEditor();
