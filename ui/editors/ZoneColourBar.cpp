// The Zone editor's colour bar and its colour picker.
#include "ui/editors/ZoneColourBar.h"

#include "app/windows/WindowRegistry.h"
#include "data/libraries/EditorSelection.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/events/Events.h"
#include "platform/ui/services/ColorPicker.h"
#include "ui/editors/ZoneColours.h"
#include "ui/editors/ZoneEditorPanes.h"

namespace {

// The modifier bits a click is judged by; Caps Lock and the mouse button are not among them.
constexpr uint16_t kClickModifiers = kCommandKey | kShiftKey | kOptionKey | kControlKey;

// The Setup window's key map shows zone colours: its draw callback repaints it.
void RedrawSetupKeyMap() {
  const WindowSlot& setup = gWindows[kSetupWindow];
  if (setup.window == kNoWindow || setup.open == 0 || setup.draw == nullptr) return;
  const WindowRef previous = GetPort();
  SetPort(setup.window);
  RgnHandle visible = NewRgn();
  GetPortVisibleRegion(visible);
  setup.draw(visible);
  DisposeRgn(visible);
  SetPort(previous);
}

}  // namespace

void FillZoneColourBar(int32_t entry) {
  const WindowRef w = gWindows[kZoneEditorWindow].window;
  if (w == kNoWindow) return;
  SetPort(w);
  RGBColor fore;
  GetForeColor(&fore);
  RGBForeColor(ZoneColourAt(entry));
  PaintRect(ZonePaneRect(kColourBarPane));
  RGBForeColor(fore);
}

void PickZoneColour(int16_t) {
  if ((static_cast<uint16_t>(gClickModifiers) & kClickModifiers) != kCommandKey) return;
  const int32_t entry = ZoneColourEntry(gShownZone + 1);
  RGBColor picked;
  if (!GetColor("Pick a new Zone Color...", ZoneColourAt(entry), picked)) return;
  if (!StoreZoneColour(entry, picked)) return;
  FillZoneColourBar(entry);
  RedrawSetupKeyMap();
}
