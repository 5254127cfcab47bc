// Start-up of the registry windows: each created hidden at its saved or default place, sized
// to its background picture (the Sample Editor to its saved or default size), then the saved
// ones shown again in their order.
#pragma once

#include "app/windows/WindowRegistry.h"
#include "data/setup/PreferencesRecord.h"

// Main thread, every function below.

// Fixed windows: the saved top-left is moved onto the screen (left within the screen, top at
// least 40 below its top) for a window of `width` x `height`; the placement keeps the values.
void ClampFixedPlacement(WindowPlacement& placement, int16_t width, int16_t height, const Rect& screen);
// The Sample Editor: a left edge off the screen shrinks the width, a top above 20 below the
// screen's top shrinks the height; the size then stays between 560 x 384 and the screen, and
// the window on the screen.
void ClampSizablePlacement(WindowPlacement& placement, const Rect& screen);

// Creates window n hidden behind the others, with its picture as background, at its clamped
// saved placement when preferences were read.
void CreateFixedWindow(WindowNumber n);
// Creates the Sample Editor hidden, without picture, at its clamped saved placement, or at
// its default size (kSampleEditorDefaultWidth x kSampleEditorDefaultHeight).
void CreateSizableWindow(WindowNumber n);
// Moves window n to its placement, clamped as at creation (the placement keeps the clamped
// values); the Sample Editor also takes the placement's size.
void PlaceRegistryWindow(WindowNumber n, WindowPlacement& placement);
// Shows the windows whose placement's open byte is set, back to front by (rank, number).
void ReopenWindows(const WindowPlacement (&placements)[kWindowCount]);
// Shows the windows whose saved open byte is set, back to front by (saved rank, number), so
// they end with ranks 0..count - 1 in that order. Saved ranks that repeat or leave gaps
// therefore still give one window per rank.
void ReopenSavedWindows();
// gScreenLimits from the desktop, the Presets window first, the others, the Sample Editor and
// ResizeSampleEditor, then ReopenSavedWindows when preferences were read.
void CreateAllWindows();
