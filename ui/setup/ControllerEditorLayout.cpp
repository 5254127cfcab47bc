// InitControllerEditor and the pictures drawn for the Controller editor.
#include "ui/setup/ControllerEditorLayout.h"

#include "app/fields/ChoiceTables.h"
#include "data/records/ControllerNames.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Regions.h"
#include "platform/ui/drawing/Text.h"
#include "ui/setup/ControllerEditorPanes.h"
#include "ui/setup/ControllerUndo.h"
#include "ui/setup/DrawnPicture.h"
#include "ui/setup/SetupLayout.h"
#include "ui/setup/SetupText.h"

namespace {

struct PaneArea {
  int16_t pane;
  Rect r;
};

constexpr PaneArea kAreas[] = {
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

struct Label {
  const char* text;
  Rect r;
};

constexpr Label kLabels[] = {
    {"Nr", {12, 2, 22, 15}},           {"MIDI Controller", {49, 42, 61, 130}},
    {"Modulator", {80, 42, 92, 110}},  {"Source", {49, 128, 59, 166}},
    {"Period", {13, 232, 23, 270}},    {"Wave", {72, 165, 82, 207}},
    {"Table", {72, 216, 82, 304}},     {"Select", {113, 62, 123, 117}},
    {"Rate", {130, 59, 140, 101}},     {"Input", {130, 119, 140, 207}},
    {"Curve", {130, 216, 140, 304}},   {"Amount", {172, 62, 182, 117}},
    {"Delay", {202, 62, 212, 117}},    {"One Shot", {202, 236, 212, 288}},
};

constexpr RGBColor kPanel{0xDCDC, 0xDCDC, 0xE0E0};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kLabelColour{0x3000, 0x3000, 0x4000};
constexpr RGBColor kPressed{0x2000, 0x3800, 0x7000};

Rect Outset(const Rect& r) {
  return MakeRect(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1);
}

void DrawBackground() {
  RGBBackColor(kPanel);
  EraseRect(MakeRect(0, 0, kControllerEditorWidth, kControllerEditorHeight));
  FrameRect(MakeRect(1, 1, kControllerEditorWidth - 1, kControllerEditorHeight - 1));
  RGBForeColor(kLabelColour);
  for (const Label& l : kLabels) DrawCentredText(l.text, l.r, kHelveticaFont, 9, kBoldFace);
  RGBForeColor(kBlack);
  RGBBackColor(kWhite);
  for (const PaneArea& a : kAreas) {
    EraseRect(a.r);
    FrameRect(Outset(a.r));
  }
}

void DrawPressedButton() {
  RGBBackColor(kWhite);
  EraseRect(MakeRect(0, 0, 16, 16));
  FrameRect(MakeRect(0, 0, 16, 16));
  RGBForeColor(kPressed);
  PaintRect(MakeRect(3, 3, 13, 13));
  RGBForeColor(kBlack);
}

void SetPaneStyles() {
  for (int16_t pane = 0; pane < gWindows[kControllerEditor].paneCount; ++pane) {
    Pane* p = PaneOf(kControllerEditor, pane);
    p->stringTable = &gPaneNumberStrings[0][0];
    p->stride = kPaneNumberStride;
    p->textSize = 9;
    p->font = kHelveticaFont;
    p->face = 0;
  }
  PaneOf(kControllerEditor, kControllerNumberPane)->textSize = 10;
  PaneOf(kControllerEditor, kControllerNamePane)->textSize = 10;
  Pane* source = PaneOf(kControllerEditor, kControllerSourcePane);
  source->stringTable = &gControllerSourceNames[0][0];
  source->stride = kControllerSourceNameStride;
  for (int16_t pane : {kRateInputPane, kAmountInputPane, kTableSelectInputPane}) {
    Pane* input = PaneOf(kControllerEditor, pane);
    input->stringTable = &gControllerNames[0][0];
    input->stride = kControllerNameSize;
  }
}

}  // namespace

bool InitControllerEditor() {
  if (!AllocateWindowPanes(kControllerEditor)) return false;
  SetPaneStyles();
  for (const PaneArea& a : kAreas) {
    Pane* p = PaneOf(kControllerEditor, a.pane);
    p->area = NewRgn();
    RectRgn(p->area, a.r);
  }
  RegisterDrawnPicture(kControllerEditorPicture, kControllerEditorWidth, kControllerEditorHeight, DrawBackground);
  RegisterDrawnPicture(kPressedButtonPicture, 16, 16, DrawPressedButton);
  ResetControllerEditorImages();
  return true;
}
