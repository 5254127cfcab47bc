// Hit testing, pane text and states, pane buttons and update drawing of the registry windows.
#include "app/windows/Panes.h"

#include <string>

#include "data/codecs/MacRoman.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/drawing/Pictures.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"

namespace {

// The background of one pane, drawn straight into the backing store clipped to the pane, so
// that the window's update region (other invalid areas) is left as it was.
void RedrawPaneBackground(const WindowSlot& slot, const Pane& pane) {
  // The clip belongs to the current port, so callers make the slot's window the port first. The
  // saved copy keeps the narrowed clip from outliving this call.
  RgnHandle saved = NewRgn();
  GetClip(saved);
  SetClip(pane.area);
  // The picture wins here and the draw callback is only the fallback, whereas UpdateWindowContents
  // runs both.
  if (slot.background != 0) {
    DrawPicture(slot.background, GetPortBounds());
  } else if (slot.draw != nullptr) {
    slot.draw(pane.area);
  }
  SetClip(saved);
  DisposeRgn(saved);
}

// GetMouse answers in the current port's coordinates, so the pane's window must already be the
// port.
bool PointerOverPane(const Pane& pane) {
  Point local;
  GetMouse(&local);
  return PtInRgn(local, pane.area);
}

}  // namespace

int16_t FindPaneAt(Point global, WindowNumber window) {
  if (!IsRegistryWindow(window)) return -1;
  const WindowSlot& slot = gWindows[window];
  if (slot.open == 0 || slot.panes == nullptr) return -1;
  // Pane areas are in window coordinates, so the global point is converted with that window as the
  // port. The saved port comes back only on a miss.
  const WindowRef previous = GetPort();
  SetPort(slot.window);
  Point local = global;
  GlobalToLocal(&local);
  for (int16_t i = 0; i < slot.paneCount; ++i) {
    const Pane* pane = slot.panes[i];
    if (pane == nullptr || pane->area == nullptr || pane->state == kPaneInactive) continue;
    if (PtInRgn(local, pane->area)) return i;
  }
  SetPort(previous);
  return -1;
}

void DrawPaneText(WindowNumber window, int16_t pane, const char* text) {
  const Pane* p = PaneOf(window, pane);
  if (p == nullptr || p->area == nullptr) return;
  SetPort(gWindows[window].window);
  TextFace(p->face);
  TextSize(p->textSize);
  TextFont(p->font);
  const std::string utf8 = MacRomanToUtf8(text != nullptr ? text : "");
  TextBox(utf8, GetRegionBounds(p->area), kTextCentre);
}

void SetPaneState(WindowNumber window, int16_t pane, int16_t state) {
  Pane* p = PaneOf(window, pane);
  if (p == nullptr) return;
  const WindowSlot& slot = gWindows[window];
  if (p->area != nullptr) {
    const WindowRef previous = GetPort();
    SetPort(slot.window);
    // InvertRgn flips whatever is on screen, so the plain background must come first: otherwise a
    // change from one non-zero state to another would turn the pane back to normal.
    RedrawPaneBackground(slot, *p);
    if (state != kPaneNormal) InvertRgn(p->area);
    SetPort(previous);
  }
  // Stored even for a pane without an area, which has nothing to draw.
  p->state = state;
}

bool TrackPaneButton(WindowNumber window, int16_t pane, bool hilite) {
  const Pane* p = PaneOf(window, pane);
  if (p == nullptr || p->area == nullptr) return false;
  const WindowSlot& slot = gWindows[window];
  const WindowRef previous = GetPort();
  SetPort(slot.window);
  RedrawPaneBackground(slot, *p);
  if (hilite) {
    InvertRgn(p->area);
    bool inverted = true;
    while (StillDown()) {
      // `inverted` mirrors what the screen shows, so the pane flips only on a crossing: the
      // pointer leaves (false against true), one flip, then nothing until it returns.
      if (PointerOverPane(*p) == inverted) continue;
      InvertRgn(p->area);
      inverted = !inverted;
    }
  }
  // FindPaneAt also rejects an inactive pane or one covered by a lower-numbered pane. A hit leaves
  // the port on the window, hence the restore after it.
  const bool over = FindPaneAt(GetGlobalMouse(), window) == pane;
  SetPort(previous);
  return over;
}

bool UpdateWindowContents(const EventRecord& event) {
  const WindowNumber n = WindowNumberOf(static_cast<WindowRef>(event.message));
  if (!IsRegistryWindow(n)) return false;
  const WindowSlot& slot = gWindows[n];
  const WindowRef previous = GetPort();
  SetPort(slot.window);
  BeginUpdate(slot.window);
  const Rect bounds = GetPortBounds();
  EraseRect(bounds);
  if (slot.background != 0) DrawPicture(slot.background, bounds);
  if (slot.draw != nullptr) {
    // Read between BeginUpdate and EndUpdate, while the visible region is limited to the part due
    // for redrawing.
    RgnHandle visible = NewRgn();
    GetPortVisibleRegion(visible);
    slot.draw(visible);
    DisposeRgn(visible);
  }
  EndUpdate(slot.window);
  SetPort(previous);
  return true;
}
