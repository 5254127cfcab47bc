// InitControllerEditor and the pictures drawn for the Controller editor.
#include "ui/setup/ControllerEditorLayout.h"

#include "app/fields/ChoiceTables.h"
#include "data/records/ControllerNames.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Text.h"
#include "ui/setup/ControllerEditorPanes.h"
#include "ui/setup/ControllerUndo.h"
#include "ui/setup/DrawnPicture.h"
#include "ui/setup/EditorPanel.h"

namespace {

// Builds the Controller editor at start-up: allocates its panes, gives them fonts and name tables,
// places them, and registers two pictures that are drawn by code. Allocation has to come first,
// since the later steps write into the panes. This table serves both the pane positions and the
// drawn background, so moving an entry moves the field and its area together. Each rectangle reads
// top, left, bottom, right: {12, 16, 22, 44} is 10 high and 28 wide.
constexpr PanelArea kAreas[] = {
    {kControllerNumberPane, {12, 16, 22, 44}},     {kControllerNamePane, {12, 58, 22, 170}},
    {kControllerColourPane, {12, 180, 24, 192}},   {kMidiKindPane, {47, 22, 63, 38}},
    {kModulatorKindPane, {78, 22, 94, 38}},        {kControllerSourcePane, {49, 168, 59, 228}},
    {kWaveformPane, {84, 165, 94, 207}},           {kRatePane, {142, 59, 152, 101}},
    {kPeriodPane, {13, 271, 23, 313}},             {kWaveTablePane, {84, 216, 94, 304}},
    {kRateInputPane, {142, 119, 152, 207}},        {kRateCurvePane, {142, 216, 152, 304}},
    {kAmountInputPane, {172, 119, 182, 207}},      {kAmountCurvePane, {172, 216, 182, 304}},
    {kTableSelectInputPane, {113, 119, 123, 207}}, {kTableSelectCurvePane, {113, 216, 123, 304}},
    {kOneShotPane, {199, 290, 215, 306}},          {kStartDelayPane, {202, 119, 212, 161}},
};

// Captions belong to the background picture only; they are not panes and take no clicks.
constexpr PanelLabel kLabels[] = {
    {"Nr", {12, 2, 22, 15}},           {"MIDI Controller", {49, 42, 61, 130}},
    {"Modulator", {80, 42, 92, 110}},  {"Source", {49, 128, 59, 166}},
    {"Period", {13, 232, 23, 270}},    {"Wave", {72, 165, 82, 207}},
    {"Table", {72, 216, 82, 304}},     {"Select", {113, 62, 123, 117}},
    {"Rate", {130, 59, 140, 101}},     {"Input", {130, 119, 140, 207}},
    {"Curve", {130, 216, 140, 304}},   {"Amount", {172, 62, 182, 117}},
    {"Delay", {202, 62, 212, 117}},    {"One Shot", {202, 236, 212, 288}},
};

constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kPressed{0x2000, 0x3800, 0x7000};

void DrawBackground() { DrawEditorPanel(kControllerEditorWidth, kControllerEditorHeight, kLabels, kAreas); }

// Its 16 by 16 size equals that of the kind and one-shot panes in kAreas; change them together.
// The fill is inset by 3 on each side, and black is restored for later drawing.
void DrawPressedButton() {
  RGBBackColor(kWhite);
  EraseRect(MakeRect(0, 0, 16, 16));
  FrameRect(MakeRect(0, 0, 16, 16));
  RGBForeColor(kPressed);
  PaintRect(MakeRect(3, 3, 13, 13));
  RGBForeColor(kBlack);
}

void SetPaneStyles() {
  SetPanelPaneStyles(kControllerEditor, 9, kHelveticaFont);
  PaneOf(kControllerEditor, kControllerNumberPane)->textSize = 10;
  PaneOf(kControllerEditor, kControllerNamePane)->textSize = 10;
  Pane* source = PaneOf(kControllerEditor, kControllerSourcePane);
  // The pane finds a name by its value times the stride, so the stride must equal the row size of
  // the array.
  source->stringTable = &gControllerSourceNames[0][0];
  source->stride = kControllerSourceNameStride;
  for (int16_t pane : {kRateInputPane, kAmountInputPane, kTableSelectInputPane}) {
    Pane* input = PaneOf(kControllerEditor, pane);
    // All three input panes share the Controller name table, so a name that RefreshControllerName
    // writes there needs no change to the panes.
    input->stringTable = &gControllerNames[0][0];
    input->stride = kControllerNameSize;
  }
}

}  // namespace

bool InitControllerEditor() {
  // A failed allocation returns before any pane is touched or picture registered.
  if (!AllocateWindowPanes(kControllerEditor)) return false;
  SetPaneStyles();
  SetPanelAreas(kControllerEditor, kAreas);
  RegisterDrawnPicture(kControllerEditorPicture, kControllerEditorWidth, kControllerEditorHeight, DrawBackground);
  RegisterDrawnPicture(kPressedButtonPicture, 16, 16, DrawPressedButton);
  ResetControllerEditorImages();
  return true;
}
