// The Setup window's erase and centred text.
#include "ui/setup/SetupText.h"

#include <string>

#include "app/windows/WindowRegistry.h"
#include "data/codecs/MacRoman.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Pictures.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"
#include "ui/setup/SetupWindowState.h"

// Drawing helpers that work on the current port, so a caller selects the window first. Erasing
// redraws a whole background picture through a narrowed clip, and text is placed by measuring it
// in the font just set.
void SetSetupPort() { SetPort(gWindows[kSetupWindow].window); }

void EraseToBackground(const Rect& r) { EraseToPicture(kSetupBackgroundPicture, r); }

void EraseToPicture(int16_t picture, const Rect& r) {
  RgnHandle saved = NewRgn();
  GetClip(saved);
  RgnHandle area = NewRgn();
  RectRgn(area, r);
  if (!EmptyRgn(saved)) SectRgn(area, saved, area);  // an empty clip clips nothing
  SetClip(area);
  // The picture always covers the whole port, so its pixels line up with the window; the clip
  // alone limits the repaint to `r`.
  DrawPicture(picture, GetPortBounds());
  SetClip(saved);
  DisposeRgn(area);
  DisposeRgn(saved);
}

void DrawCentredText(std::string_view macRoman, const Rect& box, int16_t font, int16_t size, int16_t face) {
  TextFont(font);
  TextSize(size);
  TextFace(face);
  const std::string utf8 = MacRomanToUtf8(macRoman);
  FontInfo info;
  GetFontInfo(&info);
  const int width = StringWidth(utf8);
  const int h = box.left + (box.right - box.left - width) / 2;
  // The baseline that centres the letters: a box from 12 to 24 with ascent 9 and descent 2 gives
  // 12 + 19 / 2 = 21.
  const int v = box.top + (box.bottom - box.top + info.ascent - info.descent) / 2;
  MoveTo(static_cast<int16_t>(h), static_cast<int16_t>(v));
  DrawString(utf8);
  TextFace(0);
}

Rect SetupPaneBounds(int16_t pane) { return PaneBounds(kSetupWindow, pane); }

Rect PaneBounds(WindowNumber window, int16_t pane) {
  const Pane* p = PaneOf(window, pane);
  return p != nullptr && p->area != nullptr ? GetRegionBounds(p->area) : Rect{};
}
