// The desktop: the one "Vorn X" window with its menu bar strip and the area that holds the
// program's windows. Global coordinates are this window's own, with the menu bar at the top.
#pragma once

#include "platform/ui/UiTypes.h"

// Opens the desktop window of the given size, creating the application object when there is
// none; loads the bundled fonts and activates the window. False when the toolkit cannot start
// (main thread).
bool OpenDesktop(int width, int height);

// Closes every window and the desktop (main thread).
void CloseDesktop();

bool DesktopOpen();

// The area under the menu bar that holds the windows, in global coordinates.
Rect ScreenLimits();

// Height of the menu bar strip.
int16_t MenuBarHeight();

// The desktop's highlight colour from the toolkit's palette, at 16 bits a channel (main thread).
RGBColor HighlightColour();

// Saves an image of the whole desktop as a PNG file; false on failure (main thread).
bool SaveDesktopImage(const char* path);
