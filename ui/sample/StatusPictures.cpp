// The Status window's background and lamp patterns.
#include "ui/sample/StatusPictures.h"

#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/ScratchPort.h"
#include "platform/ui/drawing/Text.h"
#include "ui/sample/StatusColours.h"
#include "ui/sample/StatusPanes.h"

namespace {

// Draws the window's background once into a scratch port and keeps it as a picture, which other
// code can redraw in part to erase what lies over it. DrawBackground works in layers: grey ground,
// labels, black frames, then white pane interiors. The frames and interiors come from
// StatusPaneRect, so the pane areas must be set first.
constexpr RGBColor kBackground{0xE400, 0xE400, 0xE400};
constexpr RGBColor kLabel{0x3000, 0x3000, 0x3000};

struct Label {
  const char* text;
  Rect box;
  int16_t size;
};

constexpr Label kLabels[] = {
    {"Load", {26, 15, 37, 57}, 9},
    {"Sustain", {20, 100, 32, 156}, 9},
    {"Sostenuto", {20, 305, 32, 363}, 9},
    {"Voices", {22, 494, 34, 536}, 9},
    {"Rec", {108, 250, 118, 278}, 9},
    {"Inputs A-D", {108, 284, 118, 411}, 9},
    {"Status", {108, 432, 118, 598}, 9},
    {"Progress", {160, 430, 170, 597}, 9},
};

// A frame one pixel outside a pane.
void FramePane(int16_t pane) {
  const Rect r = StatusPaneRect(pane);
  // FrameRect draws inside its rectangle, so growing it by one leaves the pane's own pixels free:
  // the load pane 26, 59, 36, 84 is framed by 25, 58, 37, 85.
  FrameRect(MakeRect(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1));
}

void DrawBackground() {
  RGBBackColor(kBackground);
  EraseRect(MakeRect(0, 0, kStatusWindowWidth, kStatusWindowHeight));
  RGBForeColor(kLabel);
  TextFont(kHelveticaFont);
  TextFace(0);
  for (const Label& l : kLabels) {
    TextSize(l.size);
    TextBox(l.text, l.box, kTextCentre);
  }
  RGBForeColor(kStatusBlack);
  // Frames follow the labels because the "Progress" label's box reaches row 170, over the top line
  // of that pane's frame at row 169.
  for (int16_t pane : {kViewPane, kStripPane, kMidiMonitorPane, kMetersPane, kRecordLampPane, kProgressPane,
                       kSmallLinePane, kLargeLinePane, kRecordingCountPane, kPlayingCountPane, kLoadPane})
    FramePane(pane);
  for (int16_t l = 0; l < 16; ++l) {
    FramePane(static_cast<int16_t>(kFirstSustainPane + l));
    FramePane(static_cast<int16_t>(kFirstSostenutoPane + l));
  }
  // The panes erase to white when they draw; the picture shows them so from the start.
  RGBBackColor(kStatusWhite);
  // Takes in pane 40 and the two range readouts, which have no frame. Only interiors are erased,
  // so the frames survive.
  for (int16_t pane = 1; pane <= kRangeEndPane; ++pane) EraseRect(StatusPaneRect(pane));
}

}  // namespace

bool RegisterStatusPictures() {
  const ScratchPort scratch(kStatusWindowWidth, kStatusWindowHeight);
  if (!scratch.Open()) return false;
  PenNormal();
  DrawBackground();
  scratch.Keep(kStatusBackgroundPicture, MakeRect(0, 0, kStatusWindowWidth, kStatusWindowHeight));
  RGBBackColor(kStatusWhite);
  RGBForeColor(kStatusBlack);
  return true;
}
