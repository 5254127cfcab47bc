// The file dialogs of the renderer, which has nobody to ask: a save goes to the one file the
// command line names, and every open dialog ("Where is ...") is told on stderr and cancelled.
#pragma once

#include <string>

// Main thread. An empty `savePath` cancels the save dialog too.
void InstallRenderDialogs(const std::string& savePath);
