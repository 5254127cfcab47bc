// The installed colour picker; without one, every pick is cancelled.
#include "platform/ui/services/ColorPicker.h"

namespace {
ColorPickerProc gColorPicker = nullptr;  // main thread only
}

void SetColorPickerProc(ColorPickerProc proc) { gColorPicker = proc; }

bool GetColor(std::string_view prompt, const RGBColor& in, RGBColor& out) {
  RGBColor chosen = in;
  if (gColorPicker == nullptr || !gColorPicker(prompt, in, chosen)) return false;
  out = chosen;
  return true;
}
