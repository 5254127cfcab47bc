// The Zone editor's own texts: panel titles and labels in the condensed title face with their
// light shadow, and plain window texts that show whether a switch beside them is enabled.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/ui/UiTypes.h"

// The font number of titles and labels: the bundled condensed face, or Helvetica (21) when it
// could not be loaded. Main thread.
extern int16_t gTechnoFont;
void LookUpTechnoFont();

// Every function below draws into the Zone editor (main thread); texts are Mac Roman bytes.
// The title at the panel-title spot; pending updates of the window are discarded first.
void DrawZonePanelTitle(std::string_view title);
// The play-mode parameter's label at its spot beside pane 43.
void DrawModeParameterLabel(std::string_view label);
// The label background picture in `r`, then the label at its lower left corner.
void DrawZoneLabel(std::string_view label, const Rect& r);
// Helvetica 10 at (x, y) in the given window, dark grey when enabled, olive when not; the
// caller's port and colour are kept.
void DrawWindowText(WindowRef window, int16_t x, int16_t y, bool enabled, std::string_view text);
