// The "Location" window's one line of text on the layer's window, port and text primitives.
#include "platform/ui/windows/LocationWindow.h"

#include <algorithm>
#include <string>

#include "platform/ui/windows/Desktop.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"
#include "platform/ui/windows/Windows.h"

namespace {

constexpr int16_t kLocationLeft = 8;  // the text's left end in the content
constexpr int16_t kBaseline = 20;   // the text's baseline
constexpr int16_t kHeight = 30;     // the content's height
constexpr int16_t kMinWidth = 320;  // a short path still gets a window of this width
constexpr int16_t kTextSize = 12;

struct LocationWindowRecord {
  WindowRef window = kNoWindow;
  std::string text;  // UTF-8
};
LocationWindowRecord gLocation;  // main thread only

bool IsLocationWindow(WindowRef w) { return w != kNoWindow && w == gLocation.window; }

void UseLocationText() {
  TextFont(kSystemFont);
  TextSize(kTextSize);
  TextFace(0);
}

}  // namespace

WindowRef NewLocationWindow(int16_t left, int16_t top) {
  WindowDefinition definition;
  definition.title = "Location";
  definition.content = MakeRect(left, top, left + kMinWidth, top + kHeight);
  gLocation = LocationWindowRecord{NewWindow(definition), std::string()};
  return gLocation.window;
}

void SetLocationText(WindowRef w, std::string_view utf8) {
  if (!IsLocationWindow(w)) return;
  gLocation.text.assign(utf8);
  const WindowRef saved = GetPort();
  SetPort(w);
  UseLocationText();
  const int wanted = StringWidth(gLocation.text) + 2 * kLocationLeft;
  const Rect screen = ScreenLimits();
  const Rect content = WindowContentRect(w);
  const int room = std::max<int>(kMinWidth, screen.right - content.left);
  SizeWindow(w, static_cast<int16_t>(std::clamp<int>(wanted, kMinWidth, room)), kHeight);
  if (saved != kNoWindow) SetPort(saved);
  DrawLocationWindow(w);
}

void DrawLocationWindow(WindowRef w) {
  if (!IsLocationWindow(w)) return;
  const WindowRef saved = GetPort();
  SetPort(w);
  EraseRect(GetPortBounds());
  UseLocationText();
  MoveTo(kLocationLeft, kBaseline);
  DrawString(gLocation.text);
  if (saved != kNoWindow) SetPort(saved);
}
