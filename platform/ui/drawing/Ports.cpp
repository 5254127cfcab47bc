// The current port, origins, clips, coordinate conversion and the update region of each window.
#include "platform/ui/drawing/Ports.h"

#include <QPainter>

#include "platform/ui/windows/QtDesktop.h"
#include "platform/Clock.h"
#include "platform/ui/windows/Windows.h"

namespace {

// Turns the local coordinates callers use into positions in a window's backing image, and keeps
// which parts of each window still need drawing. A port's clip is stored in local coordinates but
// updateRegion and updatingRegion in image coordinates, so the origin is subtracted or added at
// each crossing. Invalidation fills updateRegion, TakeUpdateEvent makes an event from a non-empty
// one, and BeginUpdate copies it to updatingRegion, which limits DrawableRegion until EndUpdate
// empties both. gCurrentPort is looked up again at each use, so a window without a record counts
// as no port.
WindowRef gCurrentPort = kNoWindow;
// The one window update events are made for while a modal alert holds the others back.
WindowRef gUpdatesOnlyFor = kNoWindow;

// A clip that holds every local coordinate.
const QRegion kWideOpen(QRect(-32768, -32768, 65535, 65535));

QPoint ContentGlobalOrigin(WindowRef w) {
  const Rect r = WindowContentRect(w);
  return QPoint(r.left, r.top);
}

}  // namespace

void SetPort(WindowRef w) {
  // kNoWindow is accepted so that ScratchPort can restore the state of having no port.
  if (w == kNoWindow || WindowRecordOf(w) != nullptr) gCurrentPort = w;
}

WindowRef GetPort() { return WindowRecordOf(gCurrentPort) != nullptr ? gCurrentPort : kNoWindow; }

WindowRef CurrentPortWindow() { return GetPort(); }

PortRecord* CurrentPort() {
  UiWindowRecord* record = WindowRecordOf(gCurrentPort);
  return record != nullptr ? &record->port : nullptr;
}

// The old pixels stay at the top left on white; a smaller size cuts them off. An unchanged size
// returns early and leaves image, clip and update region alone.
void ResizePortImage(UiWindowRecord& record, QSize size) {
  PortRecord& port = record.port;
  if (port.image.size() == size) return;
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  if (!port.image.isNull()) {
    QPainter painter(&image);
    painter.drawImage(0, 0, port.image);
  }
  port.image = image;
  // An empty clip would let no drawing through, so it is opened to everything here.
  if (port.clip.isEmpty()) port.clip = kWideOpen;
  // Pending areas beyond the new edges are dropped. The area gained by growing is not invalidated
  // here.
  port.updateRegion = port.updateRegion.intersected(QRegion(image.rect()));
}

QRegion DrawableRegion(const PortRecord& port) {
  // With origin 100, a clip of local columns 100 to 200 covers image columns 0 to 100. The result
  // is in image coordinates, as painters on port.image need it.
  QRegion r = port.clip.translated(-port.origin).intersected(port.image.rect());
  if (port.inUpdate) r = r.intersected(port.updatingRegion);
  return r;
}

void ShowPortChange(WindowRef w, const QRect& changed) {
  UiWindowRecord* record = WindowRecordOf(w);
  // `changed` is in image coordinates. A hidden window keeps what was drawn in its image; only the
  // refresh on screen is skipped.
  if (record != nullptr && record->visible) record->content->update(changed);
}

void SetOrigin(int16_t h, int16_t v) {
  // Pixels and update regions stay where they are, but the clip is local and so covers another
  // part of the image from now on.
  if (PortRecord* port = CurrentPort()) port->origin = QPoint(h, v);
}

Point GetOrigin() {
  const PortRecord* port = CurrentPort();
  return port != nullptr ? ToPoint(port->origin) : Point{};
}

void ClipRect(const Rect& r) {
  if (PortRecord* port = CurrentPort())
    port->clip = (r.right > r.left && r.bottom > r.top) ? QRegion(ToQRect(r)) : QRegion();
}

void SetClip(RgnHandle rgn) {
  if (PortRecord* port = CurrentPort()) port->clip = rgn != nullptr ? rgn->region : QRegion();
}

void GetClip(RgnHandle rgn) {
  const PortRecord* port = CurrentPort();
  if (rgn != nullptr) rgn->region = port != nullptr ? port->clip : QRegion();
}

Rect GetPortBounds() {
  const PortRecord* port = CurrentPort();
  if (port == nullptr) return Rect{};
  return ToRect(port->image.rect().translated(port->origin));
}

// With origin (10, 0) and the content at global (100, 50), local (15, 5) becomes (15 - 10 + 100, 5
// - 0 + 50) = (105, 55). GlobalToLocal undoes exactly this; without a port both leave the point as
// it was.
void LocalToGlobal(Point* p) {
  const PortRecord* port = CurrentPort();
  if (p == nullptr || port == nullptr) return;
  *p = ToPoint(ToQPoint(*p) - port->origin + ContentGlobalOrigin(gCurrentPort));
}

void GlobalToLocal(Point* p) {
  const PortRecord* port = CurrentPort();
  if (p == nullptr || port == nullptr) return;
  *p = ToPoint(ToQPoint(*p) - ContentGlobalOrigin(gCurrentPort) + port->origin);
}

void InvalRect(const Rect& r) {
  PortRecord* port = CurrentPort();
  if (port == nullptr || r.right <= r.left || r.bottom <= r.top) return;
  const QRegion added = QRegion(ToQRect(r).translated(-port->origin)).intersected(port->image.rect());
  port->updateRegion += added;
  if (port->inUpdate) port->updatingRegion += added;
}

void InvalRgn(RgnHandle rgn) {
  PortRecord* port = CurrentPort();
  if (port == nullptr || rgn == nullptr) return;
  const QRegion added = rgn->region.translated(-port->origin).intersected(port->image.rect());
  port->updateRegion += added;
  if (port->inUpdate) port->updatingRegion += added;
}

void ValidRect(const Rect& r) {
  PortRecord* port = CurrentPort();
  if (port == nullptr || r.right <= r.left || r.bottom <= r.top) return;
  port->updateRegion -= QRegion(ToQRect(r).translated(-port->origin));
}

void InvalWindow(WindowRef w) {
  if (UiWindowRecord* record = WindowRecordOf(w)) record->port.updateRegion = QRegion(record->port.image.rect());
}

// The region to draw is taken here and grows with what is invalidated while drawing; marking a
// part valid while drawing (a panel's title) keeps the rest of the update drawable.
void BeginUpdate(WindowRef w) {
  UiWindowRecord* record = WindowRecordOf(w);
  if (record == nullptr) return;
  record->port.inUpdate = true;
  record->port.updatingRegion = record->port.updateRegion;
}

void EndUpdate(WindowRef w) {
  UiWindowRecord* record = WindowRecordOf(w);
  if (record == nullptr) return;
  record->port.inUpdate = false;
  // This also drops what was invalidated during the update: it had joined updatingRegion and could
  // be drawn before this call, so no further event is made for it.
  record->port.updateRegion = QRegion();
  record->port.updatingRegion = QRegion();
}

void GetPortVisibleRegion(RgnHandle rgn) {
  const PortRecord* port = CurrentPort();
  if (rgn == nullptr) return;
  if (port == nullptr) {
    rgn->region = QRegion();
    return;
  }
  // Outside an update the whole image counts as visible; the clip plays no part in either case.
  const QRegion visible = port->inUpdate ? port->updatingRegion : QRegion(port->image.rect());
  rgn->region = visible.translated(port->origin);
}

void OfferUpdatesOnlyFor(WindowRef w) { gUpdatesOnlyFor = w; }

// Fills in one event per call, for the first window in WindowOrder's order that has something
// pending. The region is left as it is, so the same window is offered again until EndUpdate or
// ValidRect has emptied it.
bool TakeUpdateEvent(EventRecord& event) {
  WindowRef order[kMaxUiWindows];
  const int n = WindowOrder(order, kMaxUiWindows);
  for (int i = 0; i < n; ++i) {
    if (gUpdatesOnlyFor != kNoWindow && order[i] != gUpdatesOnlyFor) continue;
    const PortRecord& port = gUiWindows[order[i]].port;
    // A window being updated keeps its updateRegion until EndUpdate, so without the inUpdate test
    // an event loop run while drawing would get the same update again.
    if (port.updateRegion.isEmpty() || port.inUpdate) continue;
    event = EventRecord{};
    event.what = kUpdateEvent;
    event.message = static_cast<uint32_t>(order[i]);
    event.when = TickCount();
    return true;
  }
  return false;
}

bool SaveWindowImage(WindowRef w, const char* path) {
  const UiWindowRecord* record = WindowRecordOf(w);
  if (record == nullptr || path == nullptr) return false;
  return record->port.image.save(QString::fromUtf8(path), "PNG");
}
