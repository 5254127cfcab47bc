// The panel the Controller and Envelope editors' pictures are drawn as: a light background with
// a frame, bold labels and a white, framed box under every pane, and the panes' areas set from
// the same rectangles, with the panes' common style. Main thread.
#pragma once

#include <cstdint>
#include <span>

#include "app/windows/WindowRegistry.h"
#include "platform/ui/UiTypes.h"

struct PanelArea {
  int16_t pane;
  Rect r;  // top, left, bottom, right
};

struct PanelLabel {
  const char* text;
  Rect r;
};

// Draws the panel into the current port.
void DrawEditorPanel(int16_t width, int16_t height, std::span<const PanelLabel> labels, std::span<const PanelArea> areas);
// Every pane of `window`: the number strings, `textSize`, `font`, plain face.
void SetPanelPaneStyles(WindowNumber window, int16_t textSize, int16_t font);
// Gives each listed pane of `window` its rectangle as its area.
void SetPanelAreas(WindowNumber window, std::span<const PanelArea> areas);
