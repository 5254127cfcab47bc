// The first half of start-up: the window registry, layouts, handlers, menu bar, preferences,
// the windows, the user-interface images and the windows of the interface description.
#pragma once

#include <cstdint>

#include "platform/ui/UiTypes.h"

// Start-up's globals of the windows (main thread).
extern int32_t gAppearanceAvailable;  // the desktop's own look is always there: 1
extern int32_t gDropWindow;           // a drag's target window and pane; -1 for none
extern int32_t gDropPane;
extern WindowRef gStartupPort;    // the port current when InitWindows ran
extern WindowRef gLocationWindow;  // the "Location" window

// Tests, main thread: when set, the system check fails as on a system too old (alert 1).
extern bool gSystemCheckFails;

// Main thread, with the desktop open. False stops start-up at once; the reason was shown
// where it has an alert.
bool InitWindows();
// Cursor 130: a cross with its hot spot in the middle, the cursor of a DynL slot dragged away
// from the slots.
constexpr int16_t kCrossCursor = 130;

// Main thread: the program's pixel patterns 128 to 131 and cursor 130, drawn by code into the
// platform's stores.
void LoadUIResources();
