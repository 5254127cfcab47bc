// Erasing and text on the Setup window's port: erasing shows the window's background picture
// again, and centred texts are drawn over it in a pane's style.
#pragma once

#include <cstdint>
#include <string_view>

#include "app/windows/WindowRegistry.h"
#include "platform/ui/UiTypes.h"

// Makes the Setup window the current port (the callers draw there).
void SetSetupPort();
// Repaints the background picture under `r` (window coordinates).
void EraseToBackground(const Rect& r);
// Repaints a window's background picture `picture`, drawn over the whole port, under `r`.
void EraseToPicture(int16_t picture, const Rect& r);
// Text (Mac Roman) centred in `box` in a font, size and face, over what is there.
void DrawCentredText(std::string_view macRoman, const Rect& box, int16_t font, int16_t size, int16_t face);
// A pane's bounds; empty for a pane without an area.
Rect SetupPaneBounds(int16_t pane);
Rect PaneBounds(WindowNumber window, int16_t pane);
