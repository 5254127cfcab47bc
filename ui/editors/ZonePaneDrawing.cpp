// Numbers, names and pictures drawn into the Zone editor's panes.
#include "ui/editors/ZonePaneDrawing.h"

#include <string>

#include "app/fields/NumberFields.h"
#include "app/windows/Panes.h"
#include "data/codecs/MacRoman.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/EnvelopeRecord.h"
#include "data/records/PatternRecord.h"
#include "data/records/TableRecord.h"
#include "data/records/ZoneRecord.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Pictures.h"
#include "platform/ui/drawing/Ports.h"
#include "ui/editors/ZoneEditorPanes.h"

namespace {

// Puts numbers, names and pictures into the editor's panes, and skips the drawing while the window
// is closed. DrawZoneInt and DrawZoneEnvelopeName store the pane's value even then. The name
// functions turn an index or number into a library name and show "--" when there is no such
// record.
constexpr int32_t kIgnoreTable = -2;
constexpr int32_t kDynamicTable = -1;

bool Drawable() { return gWindows[kZoneEditorWindow].window != kNoWindow; }

}  // namespace

// Gives nullptr for an index outside the library and passes on an empty slot as it is, so callers
// have to test the result.
ZoneRecord* ShownZone() {
  if (gShownZone < 0 || gShownZone >= gZoneCount) return nullptr;
  return gZones[gShownZone];
}

void DrawZoneInt(int16_t pane, int32_t value) {
  Pane* p = PaneOf(kZoneEditorWindow, pane);
  if (p == nullptr) return;
  // Stored first, because DrawIntPane is given only the pane's number.
  p->value = value;
  if (Drawable()) DrawIntPane(kZoneEditorWindow, pane);
}

void DrawZoneText(int16_t pane, std::string_view macRoman) {
  // A string_view need not end in a zero byte, so it is copied before being passed as a C string.
  if (Drawable()) DrawPaneText(kZoneEditorWindow, pane, std::string(macRoman).c_str());
}

void DrawZonePicture(int16_t pane, int16_t picture) {
  if (!Drawable()) return;
  const Rect r = ZonePaneRect(pane);
  SetPort(gWindows[kZoneEditorWindow].window);
  // Erasing comes first, so picture 0 simply empties the pane.
  EraseRect(r);
  if (picture != 0) DrawPicture(picture, r);
}

void InvalidateZonePane(int16_t pane) {
  if (!Drawable()) return;
  const Pane* p = PaneOf(kZoneEditorWindow, pane);
  if (p == nullptr || p->area == nullptr) return;
  // InvalRgn works on the current port, so the editor has to be selected first. The pane is then
  // redrawn at the window's next update.
  SetPort(gWindows[kZoneEditorWindow].window);
  InvalRgn(p->area);
}

void DrawZoneTableName(int16_t pane, int32_t number, bool dynamicAllowed) {
  if (number == kIgnoreTable) return DrawZoneText(pane, "Ignore");
  // Where "Dynamic" is not allowed, -1 falls through to the range test and shows as "--".
  if (number == kDynamicTable && dynamicAllowed) return DrawZoneText(pane, "Dynamic");
  if (number < 1 || number > gTableCount || number > kMaxTables || gTables[number - 1] == nullptr) return DrawZoneText(pane, "--");
  DrawZoneText(pane, BoundedField(gTables[number - 1]->name));
}

void DrawZoneEnvelopeName(int16_t pane, int32_t index) {
  Pane* p = PaneOf(kZoneEditorWindow, pane);
  if (p == nullptr) return;
  if (index < 0 || index >= gEnvelopeCount || index >= kMaxEnvelopes || gEnvelopes[index] == nullptr) {
    // The pane's value is the index plus 1, so 0 is free to mean no Envelope and index 0 is stored
    // as 1.
    p->value = 0;
    return DrawZoneText(pane, "--");
  }
  p->value = index + 1;
  DrawZoneText(pane, BoundedField(gEnvelopes[index]->name));
}

void DrawZonePatternName(int16_t pane, int32_t number) {
  // `number` counts from 1, unlike the Envelope index above: Pattern 1 is slot 0.
  if (number < 1 || number > gPatternCount || number > kMaxPatterns || gPatterns[number - 1] == nullptr) return DrawZoneText(pane, "--");
  DrawZoneText(pane, BoundedField(gPatterns[number - 1]->name));
}
