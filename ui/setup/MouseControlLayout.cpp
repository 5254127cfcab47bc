// LayoutMouseControl and the window's background picture.
#include "ui/setup/MouseControlLayout.h"

#include <cstdio>

#include "app/fields/ChoiceTables.h"
#include "data/records/PresetDefaults.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Regions.h"
#include "platform/ui/drawing/Text.h"
#include "ui/setup/DrawnPicture.h"
#include "ui/setup/MouseControlState.h"
#include "ui/setup/SetupLayout.h"
#include "ui/setup/SetupText.h"

namespace {

// Builds the Mouse Control window: its panes get their areas, text tables and fonts, a drawing
// routine is registered as its background picture, and the shown Preset's sliders are put at
// starting values. LayoutMouseControl runs the steps and must allocate the panes first, because
// the other steps write into them through pointers they do not test. SliderRect and BoxRect feed
// both the pane areas and the background, so the drawn tracks and frames stay in line with the
// panes.
constexpr int16_t kChannelStride = 4;
// Pane 2's texts: "--" for the selected layer's channel, then "1".."16".
char gMouseChannelNames[17][kChannelStride];

constexpr RGBColor kPanel{0xD8D8, 0xD8D8, 0xDCDC};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kLabel{0x3000, 0x3000, 0x4000};
constexpr RGBColor kTrack{0x9000, 0x9000, 0x9800};

// Sliders sit side by side at a 21-pixel pitch: slider 0 spans x 22 to 43 and slider 17 spans 379
// to 400. The height, 425 - 297 = 128 rows, gives one row to each value 0..127, so changing either
// end changes the value range.
Rect SliderRect(int j) { return MakeRect(22 + 21 * j, kSliderTop, 43 + 21 * j, kSliderBottom); }
Rect BoxRect(int j) { return MakeRect(25 + 21 * j, 436, 38 + 21 * j, 448); }

void Area(int16_t pane, const Rect& r) {
  Pane* p = PaneOf(kMouseControlWindow, pane);
  p->area = NewRgn();
  RectRgn(p->area, r);
}

void BuildAreas() {
  Area(kNoteStripPane, MakeRect(23, 41, 397, 284));
  Area(kMouseChannelPane, MakeRect(68, 12, 88, 23));
  Area(kSustainPane, MakeRect(160, 11, 173, 23));
  Area(kSostenutoPane, MakeRect(202, 11, 215, 23));
  Area(kSliderSourcePane, MakeRect(268, 11, 328, 23));
  Area(kPolyNotePane, MakeRect(336, 11, 396, 23));
  Area(kSliderNumberPane, MakeRect(247, 11, 261, 23));
  for (int j = 0; j < kMouseSliderCount; ++j) {
    Area(static_cast<int16_t>(kFirstSliderPane + j), SliderRect(j));
    Area(static_cast<int16_t>(kFirstSliderBoxPane + j), BoxRect(j));
  }
  Area(kNoteReadoutPane, MakeRect(180, 268, 300, 284));
  Area(kSliderBlockPane, MakeRect(23, 297, 417, 467));
}

void Label(const char* text, const Rect& box) {
  RGBForeColor(kLabel);
  DrawCentredText(text, box, kHelveticaFont, 9, kBoldFace);
  RGBForeColor(kBlack);
}

void FieldFrame(const Rect& r) {
  EraseRect(r);
  // The frame goes one pixel outside r, so the erased inside keeps its full size and drawing kept
  // within r does not touch the border.
  FrameRect(MakeRect(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1));
}

void DrawBackground() {
  RGBBackColor(kPanel);
  EraseRect(MakeRect(0, 0, kMouseControlWidth, kMouseControlHeight));
  // White has to be back before the fields are drawn: FieldFrame erases with the current
  // background colour.
  RGBBackColor(kWhite);
  FrameRect(MakeRect(1, 1, kMouseControlWidth - 1, kMouseControlHeight - 1));
  Label("Channel", MakeRect(20, 11, 66, 23));
  Label("Sus", MakeRect(134, 11, 158, 23));
  Label("Sos", MakeRect(176, 11, 200, 23));
  Label("Slider", MakeRect(217, 11, 245, 23));
  for (int16_t pane : {kMouseChannelPane, kSustainPane, kSostenutoPane, kSliderSourcePane, kPolyNotePane, kSliderNumberPane})
    FieldFrame(MousePaneBounds(pane));
  const Rect strip = MousePaneBounds(kNoteStripPane);
  FrameRect(MakeRect(strip.left - 1, strip.top - 1, strip.right + 1, strip.bottom + 1));
  for (int j = 0; j < kMouseSliderCount; ++j) {
    const Rect s = SliderRect(j);
    RGBForeColor(kTrack);
    // For slider 0 the centre is 32, so the track is painted two pixels wide, from 31 to 33.
    const int16_t centre = static_cast<int16_t>(s.left + 10);
    PaintRect(MakeRect(centre - 1, s.top, centre + 1, s.bottom));
    RGBForeColor(kBlack);
    FrameRect(MakeRect(s.left, s.top - 1, s.right - 1, s.bottom + 1));
    FieldFrame(BoxRect(j));
  }
}

void SetDefaults() {
  std::snprintf(gMouseChannelNames[0], kChannelStride, "--");
  for (int n = 1; n <= 16; ++n) std::snprintf(gMouseChannelNames[n], kChannelStride, "%d", n);
  RegisterChoiceTable(&gMouseChannelNames[0][0], kChannelStride, 17);
  // Every pane gets the number table first; the channel and source panes then replace theirs
  // below, so this loop has to come before them.
  for (int16_t pane = 0; pane < kMouseControlPaneCount; ++pane) {
    Pane* p = PaneOf(kMouseControlWindow, pane);
    p->stringTable = &gPaneNumberStrings[0][0];
    p->stride = kPaneNumberStride;
    p->textSize = 10;
    p->font = kHelveticaFont;
  }
  Pane* channel = PaneOf(kMouseControlWindow, kMouseChannelPane);
  channel->stringTable = &gMouseChannelNames[0][0];
  channel->stride = kChannelStride;
  Pane* source = PaneOf(kMouseControlWindow, kSliderSourcePane);
  source->stringTable = &gControllerSourceNames[0][0];
  source->stride = kControllerSourceNameStride;
}

}  // namespace

bool LayoutMouseControl() {
  if (!AllocateWindowPanes(kMouseControlWindow)) return false;
  SetDefaults();
  BuildAreas();
  RegisterDrawnPicture(kMouseControlPicture, kMouseControlWidth, kMouseControlHeight, DrawBackground);
  const EngineLockHold hold;
  if (PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire); preset != nullptr) {
    for (int j = 0; j < kMouseSliderCount; ++j) {
      // This is y 422, which SliderValueAt reads as 425 - 422 - 1 = 2, so a slider starts at value
      // 2 and not at 0.
      preset->mouseSliderValue[j] = kSliderBottom - 3;
      preset->mouseSliderSource[j] = NewMouseSliderSource(j);
      preset->mouseSliderKey[j] = 0;
    }
  }
  return true;
}
