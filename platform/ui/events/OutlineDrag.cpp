// The drag overlay, a transparent widget over the whole desktop window, and the drag loop.
#include "platform/ui/events/OutlineDrag.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <algorithm>

#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/QtDesktop.h"

namespace {

// One overlay serves drag after drag: DragGrayRgn sets its outline and shows it, then hides it at
// the end instead of destroying it.
class DragOverlay : public QWidget {
 public:
  explicit DragOverlay(QWidget* parent) : QWidget(parent) {
    // The mouse passes through to the widgets below, so the overlay does not take the events the
    // drag loop waits for.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }
  // In global coordinates; paintEvent draws it unshifted because the overlay covers the desktop
  // window from its origin.
  QRegion outline;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QPainterPath path;
    path.addRegion(outline);
    painter.setPen(QPen(QBrush(Qt::black, Qt::Dense4Pattern), 1));
    painter.setBrush(Qt::NoBrush);
    // A region is stored as rectangles; simplified() merges them so that the seams between them
    // are not stroked.
    painter.drawPath(path.simplified());
  }
};

// Clears itself when the desktop window destroys its child, and Overlay() then makes a new one.
QPointer<DragOverlay> gOverlay;

DragOverlay* Overlay() {
  if (gOverlay.isNull() && gDesktop.window != nullptr) gOverlay = new DragOverlay(gDesktop.window);
  return gOverlay.data();
}

}  // namespace

bool DragOutlineShown() { return !gOverlay.isNull() && gOverlay->isVisible(); }

QRect DragOutlineBounds() { return DragOutlineShown() ? gOverlay->outline.boundingRect() : QRect(); }

int32_t DragGrayRgn(RgnHandle rgn, Point start, const Rect& limit, const Rect& slop, DragActionProc action,
                    Point* end) {
  DragOverlay* overlay = Overlay();
  if (overlay == nullptr || rgn == nullptr) return kDragAborted;
  Point originLocal{0, 0};
  LocalToGlobal(&originLocal);
  const QRegion startOutline = rgn->region.translated(originLocal.h, originLocal.v);
  const QRect bounds = startOutline.boundingRect();
  const QRect allowed = ToQRect(limit);
  // How far the outline may move each way and stay inside the limit.
  const int minDh = allowed.left() - bounds.left();
  // Keeps min <= max, as std::clamp demands, for an outline wider than the limit. With allowed 0
  // to 99 and bounds 20 to 169, minDh is -20 and the right side gives -70, so both become -20 and
  // the left edges meet.
  const int maxDh = std::max(minDh, allowed.right() - bounds.right());
  const int minDv = allowed.top() - bounds.top();
  const int maxDv = std::max(minDv, allowed.bottom() - bounds.bottom());
  QPoint offset;
  auto follow = [&] {
    const Point p = GetGlobalMouse();
    const QPoint wanted(std::clamp(p.h - start.h, minDh, maxDh), std::clamp(p.v - start.v, minDv, maxDv));
    // The visibility test lets the first call through, when the offset is still 0,0 and the
    // overlay hidden.
    if (wanted == offset && overlay->isVisible()) return;
    offset = wanted;
    overlay->outline = startOutline.translated(offset);
    overlay->setGeometry(gDesktop.window->rect());
    overlay->raise();
    overlay->show();
    overlay->update();
  };
  follow();
  while (StillDown()) {
    follow();
    if (action != nullptr) action();
  }
  // The pointer may have moved since the last step, so the offset is brought up to the release
  // point.
  follow();
  overlay->hide();
  const Point released = GetGlobalMouse();
  if (end != nullptr) *end = released;
  if (!PtInRect(released, slop)) return kDragAborted;
  // The uint16_t cast stops a negative dh from spreading its sign bits over dv: dv 2 and dh -3
  // give 0x0002FFFD.
  return static_cast<int32_t>((static_cast<uint32_t>(offset.y()) << 16) | static_cast<uint16_t>(offset.x()));
}
