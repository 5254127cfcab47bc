// Titles, labels and window texts of the Zone editor.
#include "ui/editors/ZoneEditorTexts.h"

#include <string>

#include "app/windows/WindowRegistry.h"
#include "data/codecs/MacRoman.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Pictures.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"
#include "ui/editors/ZoneEditorPictures.h"

// Draws panel titles and labels by covering the old text first and then setting the new one twice,
// for a shadow, and draws plain window texts in Helvetica. Texts arrive as Mac Roman and are
// converted to UTF-8 before DrawString. The font number starts as Helvetica and changes only when
// LookUpTechnoFont finds the condensed face. Title and label functions leave the editor as the
// current port, while DrawWindowText restores the caller's.
int16_t gTechnoFont = kHelveticaFont;

namespace {

constexpr RGBColor kShadowGrey{0xBAE0, 0xBAE0, 0xBAE0};
constexpr RGBColor kTextGrey{0x547A, 0x547A, 0x547A};
constexpr RGBColor kDisabledText{0x9C40, 0x9C40, 0x3333};

// Redraws the window's background picture inside `r` only.
void RedrawBackgroundIn(const Rect& r) {
  const WindowSlot& slot = gWindows[kZoneEditorWindow];
  int16_t width = 0;
  int16_t height = 0;
  // Without a stored background the spot is erased, so that old text still disappears.
  if (!PictureSize(slot.background, &width, &height)) {
    EraseRect(r);
    return;
  }
  RgnHandle saved = NewRgn();
  GetClip(saved);
  // The picture is drawn at full size from the window's origin to keep it aligned, and the clip
  // confines it to `r`. The old clip must be restored, or later drawing would be cut to this
  // rectangle.
  ClipRect(r);
  DrawPicture(slot.background, MakeRect(0, 0, width, height));
  SetClip(saved);
  DisposeRgn(saved);
}

// The text twice: light grey one pixel down and right of the dark copy at (x, y).
void DrawShadowed(std::string_view macRoman, int16_t x, int16_t y, int16_t size) {
  RGBColor fore;
  GetForeColor(&fore);
  TextFont(gTechnoFont);
  TextSize(size);
  TextFace(0);
  const std::string utf8 = MacRomanToUtf8(macRoman);
  // The shadow goes first so that the dark copy lies on top: for a title at (349, 42) it is drawn
  // at (350, 43).
  RGBForeColor(kShadowGrey);
  MoveTo(static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1));
  DrawString(utf8);
  RGBForeColor(kTextGrey);
  MoveTo(x, y);
  DrawString(utf8);
  RGBForeColor(fore);
}

}  // namespace

void LookUpTechnoFont() { gTechnoFont = FontAvailable(kTechnoFont) ? kTechnoFont : kHelveticaFont; }

void DrawZonePanelTitle(std::string_view title) {
  const WindowRef w = gWindows[kZoneEditorWindow].window;
  if (w == kNoWindow) return;
  SetPort(w);
  ValidRect(GetPortBounds());
  // DrawString does not remove what is beneath it, so the previous title has to be covered first.
  RedrawBackgroundIn(MakeRect(340, 33, 380, 50));
  DrawShadowed(title, 349, 42, 10);
}

void DrawModeParameterLabel(std::string_view label) {
  const WindowRef w = gWindows[kZoneEditorWindow].window;
  if (w == kNoWindow) return;
  SetPort(w);
  RedrawBackgroundIn(MakeRect(368, 100, 410, 120));
  DrawShadowed(label, 369, 115, 9);
}

void DrawZoneLabel(std::string_view label, const Rect& r) {
  const WindowRef w = gWindows[kZoneEditorWindow].window;
  if (w == kNoWindow) return;
  SetPort(w);
  DrawPicture(kLabelPicture, r);
  DrawShadowed(label, r.left, r.bottom, 9);
}

void DrawWindowText(WindowRef window, int16_t x, int16_t y, bool enabled, std::string_view text) {
  if (window == kNoWindow) return;
  const WindowRef previous = GetPort();
  SetPort(window);
  RGBColor fore;
  // Read after SetPort, because the colour belongs to the window's port; for the same reason it is
  // restored before the port is switched back.
  GetForeColor(&fore);
  TextFont(kHelveticaFont);
  TextSize(10);
  TextFace(0);
  RGBForeColor(enabled ? kTextGrey : kDisabledText);
  MoveTo(x, y);
  DrawString(MacRomanToUtf8(text));
  RGBForeColor(fore);
  SetPort(previous);
}
