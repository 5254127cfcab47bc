// Push buttons, check boxes and pop-up buttons drawn with the port's pen and font.
#include "platform/ui/controls/ControlDrawing.h"

#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Text.h"

namespace {

constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kDisabledGrey{0x8888, 0x8888, 0x8888};
constexpr int16_t kTriangleWidth = 9;

// Centres ascent plus descent in r: with top 10, bottom 30, ascent 9 and descent 3 the result is
// (40 + 6) / 2 = 23, so the text spans 14 to 26. It measures the port's current font, which must
// be set before.
int16_t Baseline(const Rect& r) {
  FontInfo info;
  GetFontInfo(&info);
  return static_cast<int16_t>((r.top + r.bottom + info.ascent - info.descent) / 2);
}

void Ink(bool enabled) { RGBForeColor(enabled ? kBlack : kDisabledGrey); }

}  // namespace

void DrawCentredTitle(std::string_view title, const Rect& r) {
  // A title wider than r overhangs both sides equally: 100 pixels in 0..80 start at -10.
  MoveTo(static_cast<int16_t>((r.left + r.right - StringWidth(title)) / 2), Baseline(r));
  DrawString(title);
}

void DrawPushButton(const Rect& r, std::string_view title, bool isDefault, bool enabled) {
  EraseRect(r);
  Ink(enabled);
  FrameRect(r);
  if (isDefault) {
    PenSize(2, 2);
    // A 2-pixel pen on a rectangle 3 pixels larger leaves a 1-pixel gap: with r.left at 20 the
    // ring covers 17 and 18. The ring lies outside r, so EraseRect(r) does not clear it.
    FrameRect(MakeRect(r.left - 3, r.top - 3, r.right + 3, r.bottom + 3));
    PenNormal();
    Ink(enabled);
  }
  DrawCentredTitle(title, r);
  RGBForeColor(kBlack);
}

void DrawCheckBox(const Rect& r, std::string_view title, bool checked, bool enabled) {
  EraseRect(r);
  Ink(enabled);
  const int16_t top = static_cast<int16_t>((r.top + r.bottom - 12) / 2);
  const Rect box = MakeRect(r.left, top, r.left + 12, top + 12);
  FrameRect(box);
  if (checked) {
    MoveTo(box.left, box.top);
    LineTo(static_cast<int16_t>(box.right - 1), static_cast<int16_t>(box.bottom - 1));
    MoveTo(static_cast<int16_t>(box.right - 1), box.top);
    LineTo(box.left, static_cast<int16_t>(box.bottom - 1));
  }
  MoveTo(static_cast<int16_t>(r.left + 18), Baseline(r));
  DrawString(title);
  RGBForeColor(kBlack);
}

void DrawPopUpButton(const Rect& r, std::string_view itemText, bool enabled) {
  EraseRect(r);
  Ink(enabled);
  const Rect box = MakeRect(r.left, r.top, r.right - 1, r.bottom - 1);
  FrameRect(box);
  // The shadow fills r's last row and column, which box leaves free, and starts one pixel in.
  MoveTo(static_cast<int16_t>(box.left + 1), static_cast<int16_t>(box.bottom));
  LineTo(static_cast<int16_t>(box.right), static_cast<int16_t>(box.bottom));
  LineTo(static_cast<int16_t>(box.right), static_cast<int16_t>(box.top + 1));
  const Rect text = MakeRect(box.left + 5, box.top, box.right - kTriangleWidth - 8, box.bottom);
  MoveTo(text.left, Baseline(box));
  // The item text is cut at the triangle, a whole character at a time.
  std::string_view shown = itemText;
  // Continuation bytes (10xxxxxx) go first, then the lead byte: a final "é" loses A9, then C3. The
  // inner loop leaves at least one byte, so the removal after it never meets an empty view.
  while (!shown.empty() && StringWidth(shown) > text.right - text.left) {
    while (shown.size() > 1 && (static_cast<uint8_t>(shown.back()) & 0xC0) == 0x80) shown.remove_suffix(1);
    shown.remove_suffix(1);
  }
  DrawString(shown);
  const int16_t tipX = static_cast<int16_t>(box.right - 6 - kTriangleWidth / 2);
  const int16_t topY = static_cast<int16_t>((box.top + box.bottom) / 2 - 2);
  // Five rows narrow by two pixels each: 9, 7, 5, 3 and 1 at the tip.
  for (int16_t row = 0; row <= kTriangleWidth / 2; ++row) {
    MoveTo(static_cast<int16_t>(tipX - kTriangleWidth / 2 + row), static_cast<int16_t>(topY + row));
    LineTo(static_cast<int16_t>(tipX + kTriangleWidth / 2 - row), static_cast<int16_t>(topY + row));
  }
  RGBForeColor(kBlack);
}
