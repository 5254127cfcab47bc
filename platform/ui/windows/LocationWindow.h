// The "Location" window: a small program window that shows one line of text, a file's full
// path, drawn literally. The program hides it again when its close box is clicked.
#pragma once

#include <string_view>

#include "platform/ui/UiTypes.h"

// Creates the hidden window with its content's top-left at a global point; kNoWindow when the
// window cannot be made (main thread; so is every function below).
WindowRef NewLocationWindow(int16_t left, int16_t top);

// Replaces the text (UTF-8), widens or narrows the window to fit it within the screen, and
// draws it. Ignored for any window but the one NewLocationWindow made last.
void SetLocationText(WindowRef w, std::string_view utf8);

// Draws the content, as for an update event.
void DrawLocationWindow(WindowRef w);
