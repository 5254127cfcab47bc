// A scripted stand-in for the colour picker: tests queue the answers (a colour, or none for
// "cancelled") and read back the prompts and starting colours. Header only.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/services/ColorPicker.h"

struct ColorPickRequest {
  std::string prompt;
  RGBColor in;
};

struct ScriptedColorPicker {
  std::deque<std::optional<RGBColor>> answers;  // taken in order; none left answers "cancelled"
  std::vector<ColorPickRequest> requests;
};

inline ScriptedColorPicker gScriptedColorPicker;

inline bool ScriptedGetColor(std::string_view prompt, const RGBColor& in, RGBColor& out) {
  gScriptedColorPicker.requests.push_back(ColorPickRequest{std::string(prompt), in});
  if (gScriptedColorPicker.answers.empty()) return false;
  const std::optional<RGBColor> answer = gScriptedColorPicker.answers.front();
  gScriptedColorPicker.answers.pop_front();
  if (!answer) return false;
  out = *answer;
  return true;
}

// Installs the double (cleared) for the life of the object's scope.
class ScopedScriptedColorPicker {
 public:
  ScopedScriptedColorPicker() {
    gScriptedColorPicker = ScriptedColorPicker{};
    SetColorPickerProc(ScriptedGetColor);
  }
  ~ScopedScriptedColorPicker() { SetColorPickerProc(nullptr); }
  ScopedScriptedColorPicker(const ScopedScriptedColorPicker&) = delete;
  ScopedScriptedColorPicker& operator=(const ScopedScriptedColorPicker&) = delete;
  ScriptedColorPicker* operator->() { return &gScriptedColorPicker; }
};
