// InitEnvelopeEditor, EditedEnvelopeRecord and the Envelope editor's picture.
#include "ui/setup/EnvelopeEditorLayout.h"

#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "platform/ui/drawing/Text.h"
#include "ui/setup/DrawnPicture.h"
#include "ui/setup/EditorPanel.h"
#include "ui/setup/EnvelopeEditorPanes.h"
#include "ui/setup/EnvelopeUndo.h"

namespace {

// Sets up the Envelope editor from tables of rectangles given as top, left, bottom, right. kAreas
// feeds both the painted boxes and the pane regions, so a changed rectangle moves both.
// InitEnvelopeEditor allocates the panes first, because the style and area steps write into them.
constexpr PanelArea kAreas[] = {
    {kEnvelopeNumberPane, {12, 22, 24, 48}}, {kEnvelopeNamePane, {12, 56, 24, 181}},
    {kAttackPane, {50, 113, 66, 147}},       {kDecayPane, {50, 159, 66, 193}},
    {kSustainPane, {50, 206, 66, 240}},      {kReleasePane, {50, 253, 66, 287}},
};

// Each setting's label is centred over its box: Attack spans 107 to 153 and its box 113 to 147,
// both with their middle at 130.
constexpr PanelLabel kLabels[] = {
    {"Nr", {12, 4, 24, 20}},          {"Attack", {36, 107, 48, 153}}, {"Decay", {36, 153, 48, 199}},
    {"Sustain", {36, 200, 48, 246}},  {"Release", {36, 247, 48, 293}}, {"Envelope", {50, 16, 66, 100}},
};

void DrawBackground() { DrawEditorPanel(kEnvelopeEditorWidth, kEnvelopeEditorHeight, kLabels, kAreas); }

}  // namespace

EnvelopeRecord* EditedEnvelopeRecord() {
  // An empty library has a count of 0, so any index gives null.
  if (gEditedEnvelope < 0 || gEditedEnvelope >= gEnvelopeCount) return nullptr;
  return gEnvelopes[gEditedEnvelope];
}

bool InitEnvelopeEditor() {
  if (!AllocateWindowPanes(kEnvelopeEditor)) return false;
  SetPanelPaneStyles(kEnvelopeEditor, 10, kMonacoFont);
  SetPanelAreas(kEnvelopeEditor, kAreas);
  RegisterDrawnPicture(kEnvelopeEditorPicture, kEnvelopeEditorWidth, kEnvelopeEditorHeight, DrawBackground);
  ResetEnvelopeEditorImages();
  return true;
}
