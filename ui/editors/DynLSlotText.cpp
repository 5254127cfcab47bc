// The slot texts and their drawing.
#include "ui/editors/DynLSlotText.h"

#include <cinttypes>
#include <cstdio>

#include "app/windows/Panes.h"
#include "app/windows/WindowRegistry.h"
#include "data/codecs/MacRoman.h"
#include "data/records/SampleFileName.h"
#include "data/records/SampleFileRecord.h"
#include "data/records/ZoneRecord.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Regions.h"
#include "platform/ui/drawing/Text.h"
#include "ui/editors/DynLSlots.h"
#include "ui/editors/PositionDisplay.h"
#include "ui/editors/ZoneEditorPanes.h"
#include "ui/editors/ZonePaneDrawing.h"

namespace {

// Builds and draws the text row of a DynL slot: the file name in a fixed width, the file's own
// length, and the running end position after it. Lengths are counted in bytes and turned into
// seconds or units only when formatted. The text stays in Mac Roman while it is cut and padded,
// one byte per character, and becomes UTF-8 only when drawn. The fixed columns rely on the
// monospaced font that DrawDynLSlot selects.
constexpr size_t kEmptySlotWidth = 30;
constexpr size_t kNameWidth = 20;
constexpr int64_t kBytesPerUnit = 2048;
constexpr int64_t kBytesPerSecond = 88200;
constexpr int16_t kSlotTextSize = 9;
// Cuts off rather than rounds, so the hundredths never reach 100: 132300 bytes give "  1.50" and
// 88199 give "  0.99".
std::string Seconds(int64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%3" PRId64 ".%02" PRId64, bytes / kBytesPerSecond,
                bytes % kBytesPerSecond * 100 / kBytesPerSecond);
  return text;
}

// Whole units only. Each figure is cut off separately, so the lengths shown need not add up to the
// end: two files of 3500 bytes show 1 each, but the second ends at 3.
std::string Units(int64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%5" PRId64, bytes / kBytesPerUnit);
  return text;
}

}  // namespace

std::string DynLSlotText(const ZoneRecord& zone, int32_t slot, bool inUnits) {
  if (!DynLSlotUsed(zone, slot)) return std::string(kEmptySlotWidth, ' ');
  // Sums the used slots up to and including this one. With files of 88200 and 44100 bytes in the
  // first two slots, the second shows 0.50 and ends at 1.50.
  int64_t end = 0;
  for (int32_t i = 0; i <= slot; ++i)
    if (DynLSlotUsed(zone, i)) end += DynLFileBytes(zone.dynSlots[i].file);
  const SampleFileRecord& file = *zone.dynSlots[slot].file;
  std::string text(SampleFileName(file).substr(0, kNameWidth));
  text.resize(kNameWidth, ' ');
  const int64_t bytes = DynLFileBytes(&file);
  text += ' ' + (inUnits ? Units(bytes) : Seconds(bytes)) + ' ' + (inUnits ? Units(end) : Seconds(end));
  return text;
}

void DrawDynLSlot(int32_t slot) {
  const WindowRef w = gWindows[kZoneEditorWindow].window;
  const ZoneRecord* zone = ShownZone();
  // The slot panes belong to the DynL panel only: another panel's panes lie where they are.
  if (w == kNoWindow || zone == nullptr || zone->play.type != kZoneDynL || slot < 0 || slot >= kDynSlotCount) return;
  const int16_t pane = static_cast<int16_t>(kFirstDynLSlotPane + slot);
  // The panel's row under the text is drawn again instead of erased.
  SetPaneState(kZoneEditorWindow, pane, kPaneNormal);
  // The font calls act on the current port, so the window must be made current before them.
  SetPort(w);
  TextFont(kMonacoFont);
  TextSize(kSlotTextSize);
  TextFace(0);
  FontInfo info;
  GetFontInfo(&info);
  const Rect box = ZonePaneRect(pane);
  RgnHandle saved = NewRgn();
  // The row can be wider than its pane. Clipping keeps it off the neighbours, and the old clip is
  // put back because later drawing in this window shares it.
  GetClip(saved);
  ClipRect(box);
  // DrawString places text on its baseline, so the ascent is added to the pane's top.
  MoveTo(box.left, static_cast<int16_t>(box.top + info.ascent));
  DrawString(MacRomanToUtf8(DynLSlotText(*zone, slot, PositionsInUnits())));
  SetClip(saved);
  DisposeRgn(saved);
}

void DrawDynLSlots() {
  for (int32_t slot = 0; slot < kDynSlotCount; ++slot) DrawDynLSlot(slot);
}

// Passes over empty slots, for which DrawDynLSlot would still redraw the pane and draw a row of
// blanks.
void DrawUsedDynLSlots() {
  const ZoneRecord* zone = ShownZone();
  if (zone == nullptr) return;
  for (int32_t slot = 0; slot < kDynSlotCount; ++slot)
    if (DynLSlotUsed(*zone, slot)) DrawDynLSlot(slot);
}
