// DrawEditorPanel, SetPanelPaneStyles and SetPanelAreas.
#include "ui/setup/EditorPanel.h"

#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Regions.h"
#include "platform/ui/drawing/Text.h"
#include "ui/setup/SetupLayout.h"
#include "ui/setup/SetupText.h"

// Builds an editor's panel from one list of rectangles: DrawEditorPanel paints a white box for
// each PanelArea, and SetPanelAreas makes the same rectangle the pane's region. The two functions
// that write to panes skip those for which PaneOf gives null.
void DrawEditorPanel(int16_t width, int16_t height, std::span<const PanelLabel> labels, std::span<const PanelArea> areas) {
  RGBBackColor(RGBColor{0xDCDC, 0xDCDC, 0xE0E0});
  EraseRect(MakeRect(0, 0, width, height));
  FrameRect(MakeRect(1, 1, width - 1, height - 1));
  RGBForeColor(RGBColor{0x3000, 0x3000, 0x4000});
  for (const PanelLabel& l : labels) DrawCentredText(l.text, l.r, kHelveticaFont, 9, kBoldFace);
  RGBForeColor(RGBColor{0, 0, 0});
  // EraseRect fills with the background colour, so white must be set before the boxes are cleared.
  RGBBackColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
  for (const PanelArea& a : areas) {
    EraseRect(a.r);
    // The frame lies one pixel outside the area: top 50, left 113 is framed from 49, 112, so
    // drawing inside the pane leaves it intact.
    FrameRect(MakeRect(a.r.left - 1, a.r.top - 1, a.r.right + 1, a.r.bottom + 1));
  }
}

void SetPanelPaneStyles(WindowNumber window, int16_t textSize, int16_t font) {
  for (int16_t pane = 0; pane < gWindows[window].paneCount; ++pane) {
    Pane* p = PaneOf(window, pane);
    if (p == nullptr) continue;
    p->stringTable = &gPaneNumberStrings[0][0];
    p->stride = kPaneNumberStride;
    p->textSize = textSize;
    p->font = font;
    p->face = 0;
  }
}

void SetPanelAreas(WindowNumber window, std::span<const PanelArea> areas) {
  for (const PanelArea& a : areas) {
    Pane* p = PaneOf(window, a.pane);
    if (p == nullptr) continue;
    p->area = NewRgn();
    RectRgn(p->area, a.r);
  }
}
