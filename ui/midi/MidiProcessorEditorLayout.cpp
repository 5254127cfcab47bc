// LayoutMidiProcessorEditor and the pictures drawn for the Midi Processor editor.
#include "ui/midi/MidiProcessorEditorLayout.h"

#include "app/fields/ChoiceTables.h"
#include "app/windows/Panes.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Text.h"
#include "ui/midi/MidiProcessorEditorPanes.h"
#include "ui/midi/MidiProcessorUndo.h"
#include "ui/setup/DrawnPicture.h"
#include "ui/setup/EditorPanel.h"

namespace {

// Sets up the editor window: where its panes lie, how they look and which pictures it draws from
// code. LayoutMidiProcessorEditor allocates the panes, styles them, places them from kAreas and
// registers the drawing functions as pictures. The drawing code later uses those pictures to paint
// buttons and to restore the background beneath them. Rectangles run left, top, right, bottom in
// window pixels. kBoxes picks rows of kAreas by position, leaving out 10 and 11, so adding or
// moving a row means renumbering it.
const PanelArea kAreas[] = {
    {kProcessorNumberPane, MakeRect(15, 14, 43, 24)},      {kProcessorNamePane, MakeRect(57, 14, 169, 24)},
    {kProcessorOnPane, MakeRect(19, 47, 35, 63)},          {kNoteSidePane, MakeRect(19, 83, 35, 99)},
    {kNoteInChannelPane, MakeRect(81, 96, 120, 106)},      {kForwardKeyPane, MakeRect(81, 136, 120, 146)},
    {kBackwardKeyPane, MakeRect(81, 154, 120, 164)},       {kAutoStepDelayPane, MakeRect(176, 156, 215, 166)},
    {kNoteOutChannelPane, MakeRect(155, 96, 194, 106)},    {kNoteOutputPane, MakeRect(155, 136, 215, 146)},
    {kPolyKeyFramePane, MakeRect(153, 152, 201, 165)},     {kPolyKeyPane, MakeRect(155, 154, 199, 164)},
    {kNoteTablePane, MakeRect(224, 136, 311, 146)},        {kWrapPane, MakeRect(296, 92, 312, 108)},
    {kPolyTriggerPane, MakeRect(263, 92, 279, 108)},       {kControllerSidePane, MakeRect(20, 198, 36, 214)},
    {kControlInChannelPane, MakeRect(81, 212, 120, 222)},  {kControlOutChannelPane, MakeRect(155, 212, 194, 222)},
    {kControlInputPane, MakeRect(80, 245, 140, 255)},      {kControlOutputPane, MakeRect(183, 245, 243, 255)},
    {kThresholdOrTablePane, MakeRect(251, 245, 311, 255)}, {kPassThroughPane, MakeRect(296, 204, 312, 220)},
    {kModePane, MakeRect(80, 283, 140, 293)},              {kHoldTimePane, MakeRect(155, 283, 194, 293)},
};

// The white boxes the background shows: every pane but the poly-pressure key and its frame,
// which only a poly-pressure output shows.
const PanelArea kBoxes[] = {
    kAreas[0],  kAreas[1],  kAreas[2],  kAreas[3],  kAreas[4],  kAreas[5],  kAreas[6],  kAreas[7],
    kAreas[8],  kAreas[9],  kAreas[12], kAreas[13], kAreas[14], kAreas[15], kAreas[16], kAreas[17],
    kAreas[18], kAreas[19], kAreas[20], kAreas[21], kAreas[22], kAreas[23],
};

// These texts are part of the background picture, so they reappear whenever an area is erased to
// it. The threshold or Table pane has no entry because its text changes with the output and is
// drawn by DrawThresholdLabel.
const PanelLabel kLabels[] = {
    {"Nr", MakeRect(2, 14, 14, 24)},          {"On", MakeRect(40, 50, 70, 60)},
    {"Note Side", MakeRect(40, 78, 100, 88)}, {"In Ch", MakeRect(42, 96, 79, 106)},
    {"Out Ch", MakeRect(120, 96, 154, 106)},  {"Poly", MakeRect(255, 80, 287, 90)},
    {"Wrap", MakeRect(288, 80, 320, 90)},     {"Up Key", MakeRect(38, 136, 79, 146)},
    {"Down Key", MakeRect(28, 154, 79, 164)}, {"Output", MakeRect(155, 124, 215, 134)},
    {"Table", MakeRect(224, 124, 311, 134)},  {"Delay", MakeRect(217, 156, 257, 166)},
    {"Controller Side", MakeRect(40, 200, 130, 210)},
    {"In Ch", MakeRect(42, 212, 79, 222)},    {"Out Ch", MakeRect(120, 212, 154, 222)},
    {"Pass", MakeRect(262, 207, 294, 217)},   {"Input", MakeRect(80, 233, 140, 243)},
    {"Output", MakeRect(183, 233, 243, 243)}, {"Mode", MakeRect(80, 271, 140, 281)},
    {"Hold", MakeRect(155, 271, 194, 281)},
};

constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor kBlack{0, 0, 0};
// The dark fill marks a button that is on, the paler one below a button that is on but has no
// effect at present.
constexpr RGBColor kPressed{0x2000, 0x3800, 0x7000};
constexpr RGBColor kDimmed{0x9000, 0x9800, 0xB000};

void DrawBackground() {
  // The panel goes first, since the dividing lines are drawn on top of it. They lie at y 74 and
  // 190, in the gaps above the two sides' headings.
  DrawEditorPanel(kProcessorEditorWidth, kProcessorEditorHeight, kLabels, kBoxes);
  // The two sides' parts under a line each.
  RGBForeColor(RGBColor{0x8000, 0x8000, 0x9000});
  MoveTo(8, 74);
  LineTo(kProcessorEditorWidth - 8, 74);
  MoveTo(8, 190);
  LineTo(kProcessorEditorWidth - 8, 190);
  RGBForeColor(kBlack);
}

// Draws at the origin in the 16 by 16 size the pictures are registered with, which is also the
// size of the button panes, so nothing is scaled. The fill from 3 to 13 leaves a two-pixel white
// gap inside the one-pixel frame.
void DrawButton(const RGBColor& fill) {
  // EraseRect fills with the background colour, so it has to be white first.
  RGBBackColor(kWhite);
  EraseRect(MakeRect(0, 0, 16, 16));
  FrameRect(MakeRect(0, 0, 16, 16));
  RGBForeColor(fill);
  PaintRect(MakeRect(3, 3, 13, 13));
  RGBForeColor(kBlack);
}

// A picture's drawing function takes no arguments, so each colour needs a small function of its
// own.
void DrawPressedButton() { DrawButton(kPressed); }
void DrawDimmedButton() { DrawButton(kDimmed); }

void DrawKeyFrame() {
  RGBBackColor(kWhite);
  // 48 by 13 is the size of kPolyKeyFramePane, 153..201 by 152..165; a change to one must be made
  // to the other and to the registered size.
  EraseRect(MakeRect(0, 0, 48, 13));
  FrameRect(MakeRect(0, 0, 48, 13));
}

void SetPaneStyles() {
  // The common style comes first because the lines after it override the text size of two panes.
  SetPanelPaneStyles(kProcessorEditor, 9, kHelveticaFont);
  PaneOf(kProcessorEditor, kProcessorNumberPane)->textSize = 10;
  PaneOf(kProcessorEditor, kProcessorNumberPane)->value = 1;
  PaneOf(kProcessorEditor, kProcessorNamePane)->textSize = 10;
  for (int16_t pane : {kNoteOutputPane, kControlInputPane, kControlOutputPane}) {
    Pane* p = PaneOf(kProcessorEditor, pane);
    // The table is passed as one flat run of characters, and the stride tells where an entry
    // begins: entry 5 starts five strides in. The pane's value is the entry number, which here is
    // the source code itself.
    p->stringTable = &gProcessorSourceNames[0][0];
    p->stride = kProcessorSourceNameStride;
  }
}

}  // namespace

bool LayoutMidiProcessorEditor() {
  // Must come first, as SetPaneStyles uses the panes without testing for null. On failure nothing
  // has been registered yet.
  if (!AllocateWindowPanes(kProcessorEditor)) return false;
  SetPaneStyles();
  SetPanelAreas(kProcessorEditor, kAreas);
  // The size given here must match what the drawing function covers from its origin at 0, 0.
  RegisterDrawnPicture(kProcessorEditorPicture, kProcessorEditorWidth, kProcessorEditorHeight, DrawBackground);
  RegisterDrawnPicture(kProcessorPressedPicture, 16, 16, DrawPressedButton);
  RegisterDrawnPicture(kProcessorDimmedPicture, 16, 16, DrawDimmedButton);
  RegisterDrawnPicture(kPolyKeyFramePicture, 48, 13, DrawKeyFrame);
  ResetMidiProcessorEditorImages();
  return true;
}
