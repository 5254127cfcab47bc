// Panels by zone type, play mode and filter view, with their pictures and active panes.
#include "ui/editors/ZonePanelTable.h"

#include <initializer_list>

#include "data/records/ZoneRecord.h"
#include "ui/editors/ZoneEditorPictures.h"

namespace {

// Maps a zone's type, play mode and filter flag to one of nine panels, and tells from constant
// data how that panel looks and which panes it activates. PanelOfZone makes the choice; LookOf and
// PaneActiveIn then take the resulting ZonePanel as their key. Nothing is drawn or remembered
// here, so the tables can be changed without touching any window state.
constexpr int32_t kWaveMixMode = 9;

struct PaneSpan {
  int16_t first;
  int16_t last;
};

// In ZonePanel order.
constexpr ZonePanelLook kLooks[kZonePanelCount] = {
    {kPlayBackground, 0, "Play"},           {kPlayFilterBackground, 0, "Play"},
    {kWaveMixBackground, 0, "Play"},        {kWaveMixFilterBackground, 0, "Play"},
    {kPlayBackground, kRecPicture, "Rec."}, {kPlayBackground, kLoadPicture, "Load"},
    {kDynLBackground, 0, "DynL"},           {kPlayBackground, kCopyPicture, "Copy"},
    {kPlayBackground, kLSesPicture, "LSes"},
};

// Both ends of a span count, so {8, 8} stands for pane 8 alone.
bool InSpans(std::initializer_list<PaneSpan> spans, int16_t pane) {
  for (const PaneSpan& s : spans)
    if (pane >= s.first && pane <= s.last) return true;
  return false;
}

}  // namespace

// On false *panel is left unwritten, so the caller has to test the result before reading it. The
// filter flag matters to kZonePlay only.
bool PanelOfZone(const ZoneRecord& zone, ZonePanel* panel) {
  const bool filter = zone.filterPanelShown != 0;
  switch (zone.play.type) {
    case kZonePlay:
      if (zone.play.playMode == kWaveMixMode) *panel = filter ? ZonePanel::WaveMixFilter : ZonePanel::WaveMix;
      else *panel = filter ? ZonePanel::PlayFilter : ZonePanel::Play;
      return true;
    case kZoneRec: *panel = ZonePanel::Rec; return true;
    case kZoneLoad: *panel = ZonePanel::Load; return true;
    case kZoneDynL: *panel = ZonePanel::DynL; return true;
    case kZoneCopy: *panel = ZonePanel::Copy; return true;
    case kZoneLSes: *panel = ZonePanel::LSes; return true;
    default: return false;
  }
}

// The enumerator is the row index and is not range-checked, so a new panel needs its row at the
// same place in kLooks.
const ZonePanelLook& LookOf(ZonePanel panel) { return kLooks[static_cast<int>(panel)]; }

bool PaneSwitched(int16_t pane) {
  return InSpans({{2, 5}, {8, 8}, {10, 10}, {12, 79}, {81, 82}}, pane);
}

bool PaneActiveIn(ZonePanel panel, int16_t pane) {
  // Panes the panels do not switch get the same answer for every panel: pane 9 is true, pane 84
  // false.
  if (!PaneSwitched(pane)) return InSpans({{1, 1}, {6, 7}, {9, 9}, {11, 11}, {80, 80}, {83, 83}}, pane);
  switch (panel) {
    case ZonePanel::Play: return InSpans({{3, 5}, {8, 8}, {10, 10}, {12, 12}, {26, 44}}, pane);
    // Differs from Play by panes 13 to 25.
    case ZonePanel::PlayFilter: return InSpans({{3, 5}, {8, 8}, {10, 10}, {12, 44}}, pane);
    case ZonePanel::WaveMix: return InSpans({{3, 5}, {8, 8}, {12, 12}, {32, 44}, {78, 79}, {81, 82}}, pane);
    // Against WaveMix this gains panes 13 to 25 and loses 43 and 44.
    case ZonePanel::WaveMixFilter: return InSpans({{3, 5}, {8, 8}, {12, 25}, {32, 42}, {78, 79}, {81, 82}}, pane);
    case ZonePanel::Rec: return InSpans({{2, 2}, {4, 5}, {8, 8}, {10, 10}, {26, 31}, {34, 36}, {45, 54}}, pane);
    case ZonePanel::Load: return InSpans({{26, 26}, {28, 28}, {55, 57}}, pane);
    case ZonePanel::DynL: return InSpans({{5, 5}, {26, 29}, {36, 36}, {63, 77}}, pane);
    case ZonePanel::Copy: return InSpans({{26, 26}, {28, 28}, {60, 62}}, pane);
    case ZonePanel::LSes: return InSpans({{26, 26}, {28, 28}, {59, 59}}, pane);
  }
  return false;
}
