// The renderer's scene taken from a Setup file: the default Setup first, the file read over it
// with its libraries and samples, and the loaded Setup saved again. Main thread only.
#pragma once

#include <string>

// Installs the engine's and the MIDI layer's access for the file code and builds the default
// Setup. False when there is no memory for it.
bool LoadDefaultSetupScene();

// Installs the renderer's dialogs, builds the default Setup as LoadDefaultSetupScene does and
// reads `setupPath` over it. A file the read refuses or
// fails on leaves the default Setup; its alert is on stderr. With `savePath` the loaded Setup
// is saved there (Save As); false with a message when that save fails.
bool LoadSetupScene(const std::string& setupPath, const std::string& savePath,
                    std::string& message);

// Frees every library record of the scene.
void ClearSetupScene();
