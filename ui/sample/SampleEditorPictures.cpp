// The Sample Editor's pictures.
#include "ui/sample/SampleEditorPictures.h"

#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Regions.h"
#include "platform/ui/drawing/ScratchPort.h"
#include "platform/ui/drawing/Text.h"
#include "ui/sample/SampleEditorPanes.h"

namespace {

// Draws the editor's fixed pictures and stores each under its number. RegisterSampleEditorPictures
// opens one scratch port and draws each picture at its top left corner, over the one before, so
// Keep has to follow each drawing before the next begins. The helpers draw into the current port;
// those that write text put the face and the back colour back afterwards. Their coordinates must
// agree with the pane areas in SampleEditorLayout.cpp, since DrawSampleEditor places the pictures
// by those panes.
constexpr RGBColor kPanelColour{44000, 44000, 56000};
constexpr RGBColor kButtonColour{60000, 60000, 65535};
constexpr RGBColor kWhite{65535, 65535, 65535};
constexpr int16_t kZoomSize = 17;
constexpr int16_t kZoomOutRows = 8;
// A view memory pane is 15 pixels square and DrawSampleEditor widens it by 2 on each side: 15 + 4
// = 19.
constexpr int16_t kMarkSize = 19;

// The tool strip's buttons, in the strip's own coordinates (its pane starts at 10, 34).
struct StripButton {
  Rect area;
  const char* label;
};
constexpr int16_t kStripLeft = 10;
constexpr int16_t kStripTop = 34;
// Takes window coordinates, so the numbers can be compared with the pane table: pane 4, at 16, 39,
// 31, 54, becomes 6, 5, 21, 20.
Rect InStrip(int l, int t, int r, int b) { return MakeRect(l - kStripLeft, t - kStripTop, r - kStripLeft, b - kStripTop); }

void Panel(const Rect& r) {
  PenNormal();
  RGBForeColor(kPanelColour);
  PaintRect(r);
  RGBForeColor(kSampleBlack);
  FrameRect(r);
}

void Button(const Rect& r, const char* label) {
  RGBForeColor(kButtonColour);
  PaintRect(r);
  RGBForeColor(kSampleBlack);
  FrameRect(r);
  RGBBackColor(kButtonColour);
  TextFont(kHelveticaFont);
  TextSize(9);
  TextFace(kBoldFace);
  TextBox(label, MakeRect(r.left + 1, r.top + 2, r.right - 1, r.bottom - 1), kTextCentre);
  TextFace(0);
  RGBBackColor(kWhite);
}

// The zoom control: "+" above the lowest 8 rows, "-" in them; the pressed part inverted.
void ZoomControl(int16_t left, int16_t top, int pressed) {
  const Rect r = MakeRect(left, top, left + kZoomSize, top + kZoomSize);
  RGBForeColor(kButtonColour);
  PaintRect(r);
  RGBForeColor(kSampleBlack);
  FrameRect(r);
  // The dividing line lies at top + 17 - 8 = top + 9. The inversions below stop short of this line
  // and of the frame, so both stay visible in a pressed picture.
  const int16_t split = static_cast<int16_t>(top + kZoomSize - kZoomOutRows);
  MoveTo(left, split);
  Line(kZoomSize - 1, 0);
  const int16_t mid = static_cast<int16_t>(left + kZoomSize / 2);
  MoveTo(static_cast<int16_t>(mid - 3), static_cast<int16_t>(top + 4));
  Line(6, 0);
  MoveTo(mid, static_cast<int16_t>(top + 1));
  Line(0, 6);
  MoveTo(static_cast<int16_t>(mid - 3), static_cast<int16_t>(split + 4));
  Line(6, 0);
  if (pressed == 1) InvertRect(MakeRect(left + 1, top + 1, left + kZoomSize - 1, split));
  if (pressed == 2) InvertRect(MakeRect(left + 1, split + 1, left + kZoomSize - 1, top + kZoomSize - 1));
}

void ToolStrip() {
  // The size of pane 17: 38 - 10 wide and 328 - 34 high.
  const Rect strip = MakeRect(0, 0, 28, 294);
  Panel(strip);
  const StripButton buttons[] = {
      {InStrip(16, 39, 31, 54), "N"},   {InStrip(16, 80, 31, 95), "C"},    {InStrip(16, 121, 31, 136), "S"},
      {InStrip(16, 166, 31, 181), "Sa"}, {InStrip(16, 192, 31, 207), "Z"},
  };
  for (const StripButton& b : buttons) Button(b.area, b.label);
  for (int k = 0; k < 4; ++k) {
    char digit[2] = {static_cast<char>('1' + k), '\0'};
    Button(InStrip(17, 218 + 21 * k, 32, 233 + 21 * k), digit);
  }
  // The level fields, panes 5, 7 and 9, stay blank here because their numbers can change while the
  // picture does not.
  for (const Rect& field : {InStrip(16, 65, 32, 74), InStrip(16, 106, 32, 115), InStrip(16, 148, 32, 157)}) {
    RGBForeColor(kWhite);
    PaintRect(field);
  }
  ZoomControl(15 - kStripLeft, 306 - kStripTop, 0);
}

void Transport() {
  Panel(MakeRect(0, 0, 68, 19));
  RGBForeColor(kSampleRed);
  // Moved by the pane's corner 10, 3, this is pane 18 (16, 8, 28, 17); the black square below is
  // pane 19 in the same way.
  PaintOval(MakeRect(6, 5, 18, 14));
  RGBForeColor(kSampleBlack);
  FrameOval(MakeRect(6, 5, 18, 14));
  PaintRect(MakeRect(27, 5, 39, 14));
  const Point triangle[] = {{5, 47}, {9, 58}, {14, 47}};
  const RgnHandle play = NewRgn();
  PolygonRgn(play, triangle, 3);
  PaintRgn(play);
  DisposeRgn(play);
}

void Mark(int k) {
  const Rect r = MakeRect(0, 0, kMarkSize, kMarkSize);
  RGBForeColor(kSampleYellow);
  PaintRect(r);
  RGBForeColor(kSampleBlack);
  FrameRect(r);
  char digit[2] = {static_cast<char>('1' + k), '\0'};
  RGBBackColor(kSampleYellow);
  TextFont(kHelveticaFont);
  TextSize(10);
  TextFace(kBoldFace);
  TextBox(digit, MakeRect(1, 3, kMarkSize - 1, kMarkSize - 1), kTextCentre);
  TextFace(0);
  RGBBackColor(kWhite);
}

}  // namespace

bool RegisterSampleEditorPictures() {
  // Large enough for the tallest picture, the strip at 294, and the widest, the transport at 68.
  const ScratchPort scratch(80, 300);
  // Tested before the first Keep, so on failure no picture is registered and LayoutSampleEditor
  // returns false.
  if (!scratch.Open()) return false;
  RGBBackColor(kWhite);
  ToolStrip();
  scratch.Keep(kToolStripPicture, MakeRect(0, 0, 28, 294));
  Transport();
  scratch.Keep(kTransportPicture, MakeRect(0, 0, 68, 19));
  // Indexed by ZoomControl's `pressed`: 0 at rest, 1 the "+" part, 2 the "-" part. The order
  // follows those codes, not the picture numbers.
  const int16_t pictures[] = {kZoomRestPicture, kZoomInPressedPicture, kZoomOutPressedPicture};
  for (int pressed = 0; pressed < 3; ++pressed) {
    ZoomControl(0, 0, pressed);
    scratch.Keep(pictures[pressed], MakeRect(0, 0, kZoomSize, kZoomSize));
  }
  for (int k = 0; k < 4; ++k) {
    Mark(k);
    scratch.Keep(static_cast<int16_t>(kFirstViewMemoryPicture + k), MakeRect(0, 0, kMarkSize, kMarkSize));
  }
  PenNormal();
  RGBForeColor(kSampleBlack);
  return true;
}
