// The generator buttons: each acts only when released over it, on a copy of the shown Table's
// values that is then written back in one hold.
#include "ui/editors/TableGeneratorButtons.h"

#include <cstring>

#include "app/windows/Panes.h"
#include "data/records/Random.h"
#include "ui/editors/TableEditorDraw.h"
#include "ui/editors/TableEditorPanes.h"
#include "ui/editors/TableEditorState.h"
#include "ui/editors/TableGenerators.h"
#include "ui/editors/TableUndo.h"

namespace {

uint16_t UnsignedRandom() { return static_cast<uint16_t>(Random()); }

// Tracks the button; on a release over it, the generator runs on the shown Table.
template <typename Generate>
void Press(int16_t pane, Generate generate) {
  const bool released = TrackPaneButton(kTableWindow, pane, true);
  SetPaneState(kTableWindow, pane, kPaneNormal);
  TableRecord* table = ShownTable();
  if (!released || !table) return;
  SaveTableUndo();
  float work[kTableValueCount];
  ReadTableValues(*table, work);
  const int32_t n = TableLength(*table);
  generate(work, n);
  WriteTableValues(*table, work, 0, n);
  DrawTableData();
}

}  // namespace

void ClearTableMarks(int16_t pane) {
  const bool released = TrackPaneButton(kTableWindow, pane, true);
  if (released) {
    std::memset(gTableMarks, 0, sizeof gTableMarks);
    DrawTableData();
  }
  SetPaneState(kTableWindow, pane, kPaneNormal);
}

void RampTableUp(int16_t pane) { Press(pane, RampUp); }
void RampTableDown(int16_t pane) { Press(pane, RampDown); }
void TriangleTable(int16_t pane) { Press(pane, Triangle); }
void RandomizeTable(int16_t pane) {
  Press(pane, [](float* v, int32_t n) { Randomize(v, n, gTableMarks, UnsignedRandom); });
}
void InterpolateTable(int16_t pane) {
  Press(pane, [](float* v, int32_t n) { Interpolate(v, n, gTableMarks); });
}
