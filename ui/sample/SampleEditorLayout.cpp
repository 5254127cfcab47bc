// LayoutSampleEditor and InitSampleEditor.
#include "ui/sample/SampleEditorLayout.h"

#include "app/windows/WindowRegistry.h"
#include "data/samples/SampleEditorState.h"
#include "platform/ui/drawing/Regions.h"
#include "platform/ui/drawing/Text.h"
#include "ui/sample/SampleEditorPanes.h"
#include "ui/sample/SampleEditorPictures.h"
#include "ui/setup/SetupLayout.h"

namespace {

// Builds the window's panes and the state they start from. LayoutSampleEditor allocates and styles
// the panes, then gives areas to panes 1 to 38 from a table, a computed row of four and a
// triangle. Only then does it read the waveform pane back into gSampleEditorState, so areas must
// come before state. InitSampleEditor reads the rectangles again later and sets up the zone.
struct PaneArea {
  int16_t pane;
  int16_t left, top, right, bottom;
};

// Panes 12 to 15 and 20 are absent because LayoutSampleEditor makes them itself. A readout's whole
// part and remainder are three numbers apart: 22 at left 180, 25 at left 210.
constexpr PaneArea kAreas[] = {
    {1, 45, 34, 463, 290},    {2, 45, 291, 463, 331},   {3, 10, 22, 106, 32},     {4, 16, 39, 31, 54},
    {5, 16, 65, 32, 74},      {6, 16, 80, 31, 95},      {7, 16, 106, 32, 115},    {8, 16, 121, 31, 136},
    {9, 16, 148, 32, 157},    {10, 16, 192, 31, 207},   {11, 16, 166, 31, 181},   {16, 15, 306, 32, 323},
    {17, 10, 34, 38, 328},    {18, 16, 8, 28, 17},      {19, 37, 8, 49, 17},      {21, 10, 3, 78, 22},
    {22, 180, 2, 208, 16},    {25, 210, 2, 238, 16},    {23, 260, 2, 288, 16},    {26, 290, 2, 318, 16},
    {24, 340, 2, 368, 16},    {27, 370, 2, 398, 16},    {28, 180, 18, 208, 32},   {31, 210, 18, 238, 32},
    {29, 260, 18, 288, 32},   {32, 290, 18, 318, 32},   {30, 340, 18, 368, 32},   {33, 370, 18, 398, 32},
    {34, 470, 18, 498, 32},   {35, 500, 18, 528, 32},   {36, 445, 19, 585, 33},   {37, 466, 0, 476, 256},
    {38, 478, 0, 488, 256},
};

// Points are {down, across}. This is the triangle of Transport() moved by the transport pane's
// corner (10 across, 3 down): {5, 47} there is {8, 57} here, so change both together.
constexpr Point kPlayTriangle[] = {{8, 57}, {12, 68}, {17, 57}};
constexpr int16_t kFirstReadoutPane = 22;
constexpr int16_t kLastReadoutPane = 35;

// PaneOf's result is used untested: the caller's first loop has already found each pane below
// kSampleEditorPaneCount.
bool GiveArea(int16_t pane, const Rect& r) {
  Pane* p = PaneOf(kSampleEditorWindow, pane);
  p->area = NewRgn();
  if (p->area == nullptr) return false;
  RectRgn(p->area, r);
  return true;
}

}  // namespace

bool LayoutSampleEditor() {
  if (!AllocateWindowPanes(kSampleEditorWindow)) return false;
  for (int16_t pane = 0; pane < kSampleEditorPaneCount; ++pane) {
    Pane* p = PaneOf(kSampleEditorWindow, pane);
    if (p == nullptr) return false;
    p->stringTable = &gPaneNumberStrings[0][0];
    p->stride = kPaneNumberStride;
    p->textSize = pane >= kFirstReadoutPane && pane <= kLastReadoutPane ? 10 : 9;
    p->font = kHelveticaFont;
  }
  for (const PaneArea& a : kAreas)
    if (!GiveArea(a.pane, MakeRect(a.left, a.top, a.right, a.bottom))) return false;
  // k = 2 gives 17, 260, 32, 275. ToolStrip places its digit buttons by the same formula.
  for (int16_t k = 0; k < 4; ++k)
    if (!GiveArea(static_cast<int16_t>(kFirstViewMemoryPane + k), MakeRect(17, 218 + 21 * k, 32, 233 + 21 * k)))
      return false;
  Pane* play = PaneOf(kSampleEditorWindow, kSamplePlayPane);
  play->area = NewRgn();
  if (play->area == nullptr) return false;
  PolygonRgn(play->area, kPlayTriangle, 3);
  if (!RegisterSampleEditorPictures()) return false;

  WindowSlot& slot = gWindows[kSampleEditorWindow];
  slot.layoutRects[0] = MakeRect(0, 0, kSampleEditorLayoutWidth, kSampleEditorLayoutHeight);
  slot.layoutRects[1] = slot.layoutRects[0];
  SampleEditorState& s = gSampleEditorState;
  s.waveformRect = SampleEditorPaneRect(kWaveformPane);
  s.selection.rect = MakeRect(s.waveformRect.left, s.waveformRect.top, s.waveformRect.left, s.waveformRect.bottom);
  s.viewStart = s.drawnViewStart = 0;
  s.markerOffset = 0;
  // The same values stand at the definitions in SampleEditorPanes.cpp; if the two differ, these
  // win.
  gSilenceThreshold = 3;
  gNormaliseLevel = 100;
  gClipLevel = 100;
  return true;
}

void InitSampleEditor() {
  gSampleEditorState.waveformRect = SampleEditorPaneRect(kWaveformPane);
  gSampleEditorState.overviewMarker = SampleEditorPaneRect(kOverviewPane);
  InitSampleEditorZone();
}
