// How a push button, a check box and a pop-up button look, drawn on the current port in its
// current font: shared by the modal dialogs and the windows of controls. Titles are UTF-8.
#pragma once

#include <string_view>

#include "platform/ui/UiTypes.h"

// Main thread, every function below. A disabled control is drawn grey.
// The button's frame with its title centred; the default button gets a thick outer ring.
void DrawPushButton(const Rect& r, std::string_view title, bool isDefault, bool enabled);
// A 12-pixel box, crossed when checked, the title to its right.
void DrawCheckBox(const Rect& r, std::string_view title, bool checked, bool enabled);
// A framed, shadowed box showing the current item's text and a downward triangle at its right.
void DrawPopUpButton(const Rect& r, std::string_view itemText, bool enabled);
// A title centred in a rectangle.
void DrawCentredTitle(std::string_view title, const Rect& r);
