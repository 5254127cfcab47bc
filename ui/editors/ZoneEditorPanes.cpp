// The Zone editor's pane areas and defaults, and the texts of its number and choice panes.
#include "ui/editors/ZoneEditorPanes.h"

#include <cstdio>

#include "app/fields/ChoiceTables.h"
#include "platform/ui/drawing/Regions.h"
#include "platform/ui/drawing/Text.h"
#include "ui/editors/ZoneEditorPictures.h"
#include "ui/editors/ZoneEditorTexts.h"
#include "ui/editors/ZoneUndo.h"

// Builds the Zone editor's panes: where each one lies, how its text looks and which string table
// its value indexes. LayoutZoneEditor gives every pane the same defaults, then adds areas and the
// exceptions, so the exceptions must stay after the default loop. The tables are static because
// panes keep pointers into them. The transpose table is attached during layout but filled later,
// when InitZoneEditor calls BuildTransposeStrings; until then its entries are empty.
char gTransposeStrings[kTransposeEntries][kTransposeStride];
// Spelled out as characters because the last two entries fill all 6 bytes and have no terminating
// zero. A reader must stop at the stride; a string literal would need a 31st byte.
const char gInputChannelStrings[kInputChannelEntries * kInputChannelStride] = {
    'B', 'o', 't', 'h', 0,   0, 'L', 'e', 'f', 't', 0,   0,   'R', 'i', 'g',
    'h', 't', 0,   'L', ' ', 'o', 'n', 'l', 'y', 'R', ' ', 'o', 'n', 'l', 'y'};

namespace {

// Four bytes hold the longest entry, "512", and its terminating zero; a table going past 999 would
// need a wider stride.
char gDefaultPaneStrings[kDefaultPaneEntries][kDefaultPaneStride];

// Each row carries its pane number, so panes without an area are simply left out and the order of
// rows does not matter.
struct PaneArea {
  int16_t pane;
  int16_t left, top, right, bottom;
};

// Window coordinates; panes 0 and 84..127 have none. Where two panes share a rectangle only
// the active one answers a click.
constexpr PaneArea kAreas[] = {
    {1, 350, 15, 370, 31},   {2, 376, 15, 392, 31},   {3, 376, 15, 392, 31},   {4, 393, 15, 409, 31},
    {5, 461, 15, 477, 31},   {6, 19, 17, 47, 29},     {7, 55, 17, 180, 29},    {8, 189, 17, 249, 29},
    {9, 186, 15, 258, 47},   {10, 265, 17, 325, 29},  {11, 262, 15, 334, 47},  {12, 13, 124, 21, 132},
    {13, 24, 159, 40, 175},  {14, 72, 159, 88, 175},  {15, 48, 159, 64, 175},  {16, 96, 159, 112, 175},
    {17, 120, 159, 136, 175}, {18, 246, 157, 274, 167}, {19, 280, 157, 320, 167}, {20, 372, 157, 423, 167},
    {21, 449, 157, 477, 167}, {22, 246, 176, 274, 186}, {23, 280, 176, 320, 186}, {24, 372, 176, 423, 186},
    {25, 449, 176, 477, 186}, {26, 38, 88, 78, 98},    {27, 84, 88, 124, 98},   {28, 38, 106, 78, 116},
    {29, 84, 106, 124, 116}, {30, 155, 88, 195, 98},  {31, 201, 88, 241, 98},  {32, 155, 106, 195, 116},
    {33, 201, 106, 241, 116}, {34, 410, 15, 426, 31},  {35, 427, 15, 443, 31},  {36, 444, 15, 460, 31},
    {37, 391, 88, 431, 98},  {38, 437, 88, 477, 98},  {39, 281, 88, 309, 98},  {40, 315, 88, 355, 98},
    {41, 281, 106, 309, 116}, {42, 315, 106, 355, 116}, {43, 391, 106, 431, 116}, {44, 437, 106, 477, 116},
    {45, 281, 106, 309, 116}, {46, 315, 106, 355, 116}, {47, 281, 88, 309, 98},  {48, 315, 88, 355, 98},
    {49, 391, 88, 431, 98},  {50, 437, 88, 477, 98},  {51, 391, 106, 431, 116}, {52, 437, 106, 477, 116},
    {53, 155, 106, 195, 116}, {54, 201, 106, 241, 116}, {55, 175, 88, 365, 102}, {56, 383, 77, 399, 93},
    {57, 383, 98, 399, 114}, {58, 225, 88, 325, 102}, {59, 391, 88, 450, 102}, {60, 374, 88, 449, 98},
    {61, 225, 88, 265, 98},  {62, 225, 106, 265, 116}, {63, 119, 145, 135, 161}, {64, 119, 162, 135, 178},
    {65, 171, 92, 187, 108}, {66, 171, 110, 187, 126}, {67, 171, 128, 187, 144}, {68, 171, 146, 187, 162},
    {69, 210, 167, 235, 177}, {70, 256, 80, 472, 93},  {71, 256, 93, 472, 106}, {72, 256, 106, 472, 119},
    {73, 256, 119, 472, 132}, {74, 256, 132, 472, 145}, {75, 256, 145, 472, 158}, {76, 256, 158, 472, 171},
    {77, 256, 171, 472, 184}, {78, 40, 88, 114, 98},   {79, 40, 106, 114, 116}, {80, 13, 51, 484, 54},
    {81, 155, 88, 195, 98},  {82, 201, 88, 241, 98},  {83, 13, 57, 484, 124},
};

// Panes drawn in size 10 instead of 9.
constexpr int16_t kSize10Panes[] = {6, 7, 8, 10, 55, 58, 59, 60};

// Entry i reads as the number i, so a pane's value can index the table directly, and the value 0
// shows "--".
void BuildDefaultPaneStrings() {
  std::snprintf(gDefaultPaneStrings[0], kDefaultPaneStride, "--");
  for (int32_t i = 1; i < kDefaultPaneEntries; ++i) std::snprintf(gDefaultPaneStrings[i], kDefaultPaneStride, "%d", i);
  RegisterChoiceTable(gDefaultPaneStrings[0], kDefaultPaneStride, kDefaultPaneEntries);
}

}  // namespace

// Entry 0 reads "-64", entry 64 reads "0" and entry 127 reads "63", so a transpose value needs 64
// added to become an index.
void BuildTransposeStrings() {
  for (int32_t i = 0; i < kTransposeEntries; ++i) std::snprintf(gTransposeStrings[i], kTransposeStride, "%d", i - 64);
  RegisterChoiceTable(gTransposeStrings[0], kTransposeStride, kTransposeEntries);
}

// Stops at the first failed allocation, which leaves the remaining areas, the special fonts and
// tables, the pictures and the undo reset undone.
bool LayoutZoneEditor() {
  if (!AllocateWindowPanes(kZoneEditorWindow)) return false;
  BuildDefaultPaneStrings();
  RegisterChoiceTable(gInputChannelStrings, kInputChannelStride, kInputChannelEntries);
  // Covers all 128 panes, including those that get no area below, so none is left without a string
  // table.
  for (int16_t i = 0; i < kZonePaneCount; ++i) {
    Pane* p = PaneOf(kZoneEditorWindow, i);
    p->state = kPaneNormal;
    p->value = 0;
    p->stringTable = gDefaultPaneStrings[0];
    p->stride = kDefaultPaneStride;
    p->textSize = 9;
    p->font = kHelveticaFont;
    p->face = 0;
  }
  for (const PaneArea& a : kAreas) {
    Pane* p = PaneOf(kZoneEditorWindow, a.pane);
    // An existing region is reused, so running the layout again allocates nothing new for it;
    // RectRgn then replaces its shape.
    if (p->area == nullptr) p->area = NewRgn();
    if (p->area == nullptr) return false;
    RectRgn(p->area, MakeRect(a.left, a.top, a.right, a.bottom));
  }
  for (int16_t pane : kSize10Panes) PaneOf(kZoneEditorWindow, pane)->textSize = 10;
  // These eight panes are stacked rows, each 13 high. Monaco is a fixed-pitch font, so characters
  // line up from row to row.
  for (int16_t pane = 70; pane <= 77; ++pane) PaneOf(kZoneEditorWindow, pane)->font = kMonacoFont;
  Pane* transpose = PaneOf(kZoneEditorWindow, kTransposePane);
  transpose->stringTable = gTransposeStrings[0];
  transpose->stride = kTransposeStride;
  Pane* inputLevel = PaneOf(kZoneEditorWindow, kInputLevelPane);
  // Table and stride have to change together: with the default stride of 4, entry 1 would be read
  // from the middle of "Both" and its padding instead of from "Left" at byte 6.
  inputLevel->stringTable = gInputChannelStrings;
  inputLevel->stride = kInputChannelStride;
  // Starts at entry 1 of its table instead of the "--" that value 0 would show.
  PaneOf(kZoneEditorWindow, kEnvelopePane)->value = 1;
  RegisterZoneEditorPictures();
  LookUpTechnoFont();
  ResetZoneUndo();
  return true;
}

// Takes the bounds from the pane's region, not from kAreas, so it gives an empty rectangle until
// LayoutZoneEditor has made that region. Afterwards pane 61, for example, gives 225, 88, 265, 98.
Rect ZonePaneRect(int16_t pane) {
  const Pane* p = PaneOf(kZoneEditorWindow, pane);
  if (p == nullptr || p->area == nullptr) return Rect{};
  return GetRegionBounds(p->area);
}
