// The Zone editor's colour bar and its colour picker.
#include "ui/editors/ZoneColourBar.h"

#include "app/windows/WindowRegistry.h"
#include "data/libraries/EditorSelection.h"
#include "data/records/ColourTables.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/events/Events.h"
#include "platform/ui/services/ColorPicker.h"
#include "ui/editors/ZoneColours.h"
#include "ui/editors/ZoneEditorPanes.h"
#include "ui/setup/SetupViews.h"

namespace {

// The modifier bits a click is judged by; Caps Lock and the mouse button are not among them.
constexpr uint16_t kClickModifiers = kCommandKey | kShiftKey | kOptionKey | kControlKey;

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
  const int32_t entry = ColourEntryOf(gShownZone + 1);
  RGBColor picked;
  if (!GetColor("Pick a new Zone Color...", ZoneColourAt(entry), picked)) return;
  if (!StoreZoneColour(entry, picked)) return;
  FillZoneColourBar(entry);
  // The Setup window's key map shows zone colours.
  RedrawShownView();
}
