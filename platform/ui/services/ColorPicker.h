// The colour picker as the windows ask for it, without any toolkit: the program installs the
// toolkit's colour dialog, tests a scripted double. Main thread only.
#pragma once

#include <string_view>

#include "platform/ui/UiTypes.h"

// Shows `prompt` (UTF-8) and starts from `in`; true with the chosen colour in `out`, false when
// cancelled.
using ColorPickerProc = bool (*)(std::string_view prompt, const RGBColor& in, RGBColor& out);

// Installs the picker; null answers every request "cancelled".
void SetColorPickerProc(ColorPickerProc proc);

// Asks for a colour. True with the choice in `out`; false (and `out` unchanged) when cancelled.
bool GetColor(std::string_view prompt, const RGBColor& in, RGBColor& out);
