// The window table, the program's window order and the frame parts under a point.
#include "platform/ui/windows/Windows.h"

#include <QCloseEvent>
#include <QIcon>
#include <QPixmap>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>

#include "platform/ui/windows/Desktop.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/QtDesktop.h"

// Keeps each program window in a slot of a fixed table, with its Qt frame, content widget and
// drawing port, and holds the stacking order of the visible ones in a separate array. Showing,
// hiding and selecting change that array first, and RestackWindows then pushes it to Qt, so the
// array decides what is in front. FindWindow walks the same array to turn a point into a window
// and a frame part. The tracking routines then poll StillDown until the button is released and
// read the final mouse position.
UiWindowRecord gUiWindows[kMaxUiWindows];

namespace {

// The visible windows, front first; floating windows always come before document windows.
WindowRef gOrder[kMaxUiWindows];
// Only this many leading entries of gOrder count; a window is among them exactly when its record
// is visible.
int gOrderCount = 0;

// The corner of a resizable window's frame that starts a grow.
constexpr int kGrowCornerSize = 16;

// The remaining windows keep their relative order, and a window that is not listed changes
// nothing.
void RemoveFromOrder(WindowRef w) {
  auto* end = std::remove(gOrder, gOrder + gOrderCount, w);
  gOrderCount = static_cast<int>(end - gOrder);
}

// Removing the window first prevents a duplicate and leaves room for the shift, since the array
// has one place per slot. With floating F and documents A, B in the order F, A, B, bringing B
// forward gives F, B, A; a floating window goes to place 0.
void PutInFront(WindowRef w) {
  RemoveFromOrder(w);
  int at = 0;
  if (gUiWindows[w].kind == WindowKind::kDocument) {
    while (at < gOrderCount && gUiWindows[gOrder[at]].kind == WindowKind::kFloating) ++at;
  }
  // Copies from the back because source and target overlap by all but one place.
  std::copy_backward(gOrder + at, gOrder + gOrderCount, gOrder + gOrderCount + 1);
  gOrder[at] = w;
  ++gOrderCount;
}

// The frame is a child of the area's viewport, so its position must be mapped from there.
QRect FrameGlobalRect(const UiWindowRecord& record) {
  return QRect(ToGlobal(gDesktop.area->viewport(), record.frame->pos()), record.frame->size());
}

// Asks the style where it puts the close button, describing a title bar as high as the frame's top
// margin and with the frame's own flags, so the hit area follows what the style draws.
QRect CloseBoxGlobalRect(const UiWindowRecord& record) {
  QStyleOptionTitleBar option;
  option.initFrom(record.frame);
  option.rect = QRect(0, 0, record.frame->width(), record.frame->contentsMargins().top());
  option.titleBarFlags = record.frame->windowFlags();
  option.subControls = QStyle::SC_All;
  const QRect local = record.frame->style()->subControlRect(QStyle::CC_TitleBar, &option,
                                                            QStyle::SC_TitleBarCloseButton, record.frame);
  return local.translated(FrameGlobalRect(record).topLeft());
}

QSize FrameSizeFor(const UiWindowRecord& record, QSize content) {
  const QMargins m = record.frame->contentsMargins();
  return QSize(content.width() + m.left() + m.right(), content.height() + m.top() + m.bottom());
}

}  // namespace

PortWidget::PortWidget(WindowRef w, QWidget* parent) : QWidget(parent), window_(w) {
  // Tells Qt that paintEvent covers the whole widget, so the background is not erased before each
  // blit.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void PortWidget::paintEvent(QPaintEvent* event) {
  UiWindowRecord* record = WindowRecordOf(window_);
  if (record == nullptr) return;
  QPainter painter(this);
  // Source and target rectangles are the same because the image has the content's size and its
  // pixels map one to one to the widget's.
  for (const QRect& r : event->region()) painter.drawImage(r, record->port.image, r);
}

ProgramSubWindow::ProgramSubWindow(QWidget* parent) : QMdiSubWindow(parent) {}

void ProgramSubWindow::closeEvent(QCloseEvent* event) {
  // Only the program closes its windows (HideWindow, DisposeWindow): Qt's own close paths, the
  // system menu and key shortcuts among them, are refused.
  if (allowClose) {
    QMdiSubWindow::closeEvent(event);
  } else {
    event->ignore();
  }
}

UiWindowRecord* WindowRecordOf(WindowRef w) {
  if (w < 0 || w >= kMaxUiWindows || !gUiWindows[w].used) return nullptr;
  return &gUiWindows[w];
}

WindowRef NewWindow(const WindowDefinition& definition) {
  if (gDesktop.area == nullptr) return kNoWindow;
  // Takes the lowest free slot. A WindowRef is just this index, so a number kept after
  // DisposeWindow may later name a different window.
  WindowRef w = 0;
  while (w < kMaxUiWindows && gUiWindows[w].used) ++w;
  if (w == kMaxUiWindows) return kNoWindow;
  UiWindowRecord& record = gUiWindows[w];
  record = UiWindowRecord{};
  record.used = true;
  record.kind = definition.kind;
  record.resizable = definition.resizable;
  record.minSize = QSize(std::max<int>(definition.minWidth, 1), std::max<int>(definition.minHeight, 1));
  // A maximum of 0 or less means no limit, and one below the minimum is raised to it: minimum 200
  // with maximum 100 gives 200 for both.
  record.maxSize = QSize(definition.maxWidth > 0 ? std::max<int>(definition.maxWidth, record.minSize.width()) : QWIDGETSIZE_MAX,
                         definition.maxHeight > 0 ? std::max<int>(definition.maxHeight, record.minSize.height()) : QWIDGETSIZE_MAX);
  record.frame = new ProgramSubWindow(nullptr);
  record.frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint);
  record.frame->setOption(QMdiSubWindow::RubberBandMove, false);
  // No toolkit logo in the title bar: the program's windows carry no icon.
  QPixmap noIcon(1, 1);
  noIcon.fill(Qt::transparent);
  record.frame->setWindowIcon(QIcon(noIcon));
  record.content = new PortWidget(w, nullptr);
  record.frame->setWidget(record.content);
  // Makes the frame a child of the viewport, which FrameGlobalRect relies on.
  gDesktop.area->addSubWindow(record.frame);
  record.frame->hide();
  SetWindowTitle(w, definition.title);
  const QRect content = ToQRect(definition.content);
  // Also gives the port its first image, through ResizePortImage.
  SizeWindow(w, static_cast<int16_t>(content.width()), static_cast<int16_t>(content.height()));
  MoveWindow(w, definition.content.left, definition.content.top);
  return w;
}

void DisposeWindow(WindowRef w) {
  UiWindowRecord* record = WindowRecordOf(w);
  if (record == nullptr) return;
  // The order and the current port must let go of the window before its slot is cleared, or
  // RestackWindows would follow a null frame.
  RemoveFromOrder(w);
  if (CurrentPortWindow() == w) SetPort(kNoWindow);
  record->frame->allowClose = true;
  // This only detaches the frame without deleting it, so the delete is still needed; it takes the
  // content widget along as the frame's child.
  gDesktop.area->removeSubWindow(record->frame);
  delete record->frame;
  *record = UiWindowRecord{};
}

void SetWindowTitle(WindowRef w, const char* utf8Title) {
  UiWindowRecord* record = WindowRecordOf(w);
  if (record == nullptr) return;
  record->frame->setWindowTitle(QString::fromUtf8(utf8Title != nullptr ? utf8Title : ""));
}

void ShowWindow(WindowRef w) {
  UiWindowRecord* record = WindowRecordOf(w);
  if (record == nullptr) return;
  // Only a window that was hidden is invalidated; one already visible just comes to the front of
  // its kind.
  if (!record->visible) {
    record->visible = true;
    record->frame->show();
    InvalWindow(w);
  }
  PutInFront(w);
  RestackWindows();
}

void HideWindow(WindowRef w) {
  UiWindowRecord* record = WindowRecordOf(w);
  if (record == nullptr || !record->visible) return;
  record->visible = false;
  record->frame->hide();
  RemoveFromOrder(w);
  RestackWindows();
}

void SelectWindow(WindowRef w) {
  UiWindowRecord* record = WindowRecordOf(w);
  // A hidden window must not enter gOrder, whose entries are all visible.
  if (record == nullptr || !record->visible) return;
  PutInFront(w);
  RestackWindows();
}

bool IsWindowVisible(WindowRef w) {
  const UiWindowRecord* record = WindowRecordOf(w);
  return record != nullptr && record->visible;
}

// Activates the front document window first, because activation can itself raise a frame, then
// raises every frame from back to front. For the order F, A, B the raises run B, A, F, so F ends
// on top even though A is the active window.
void RestackWindows() {
  const WindowRef front = FrontNonFloatingWindow();
  if (front != kNoWindow && gDesktop.area->activeSubWindow() != gUiWindows[front].frame)
    gDesktop.area->setActiveSubWindow(gUiWindows[front].frame);
  for (int i = gOrderCount - 1; i >= 0; --i) gUiWindows[gOrder[i]].frame->raise();
}

void MoveWindow(WindowRef w, int16_t h, int16_t v) {
  UiWindowRecord* record = WindowRecordOf(w);
  if (record == nullptr) return;
  const QMargins m = record->frame->contentsMargins();
  const QPoint viewportOrigin = ToGlobal(gDesktop.area->viewport(), QPoint(0, 0));
  // Qt places the frame in viewport coordinates, so the margin and the viewport's origin come off.
  // With v 100, a top margin of 24 and the viewport at 20, the frame goes to y 56.
  record->frame->move(h - m.left() - viewportOrigin.x(), v - m.top() - viewportOrigin.y());
}

void SizeWindow(WindowRef w, int16_t width, int16_t height) {
  UiWindowRecord* record = WindowRecordOf(w);
  if (record == nullptr) return;
  QSize size(std::max<int>(width, 1), std::max<int>(height, 1));
  if (record->resizable) {
    // The maximum is applied last, but NewWindow made it no smaller than the minimum, so both
    // limits hold.
    size = size.expandedTo(record->minSize).boundedTo(record->maxSize);
    record->content->setMinimumSize(record->minSize);
    record->content->setMaximumSize(record->maxSize);
    record->frame->setMinimumSize(FrameSizeFor(*record, record->minSize));
    record->content->resize(size);
  } else {
    // A fixed size keeps Qt from resizing a window that the program did not declare resizable.
    record->content->setFixedSize(size);
  }
  record->frame->resize(FrameSizeFor(*record, size));
  // Uses the size after the limits, because WindowContentRect reports the image's size as the
  // content's.
  ResizePortImage(*record, size);
}

Rect WindowContentRect(WindowRef w) {
  const UiWindowRecord* record = WindowRecordOf(w);
  if (record == nullptr) return Rect{};
  const QMargins m = record->frame->contentsMargins();
  const QRect frame = FrameGlobalRect(*record);
  return ToRect(QRect(frame.topLeft() + QPoint(m.left(), m.top()), record->port.image.size()));
}

WindowRef FrontWindow() { return gOrderCount > 0 ? gOrder[0] : kNoWindow; }

WindowRef FrontNonFloatingWindow() {
  for (int i = 0; i < gOrderCount; ++i)
    if (gUiWindows[gOrder[i]].kind == WindowKind::kDocument) return gOrder[i];
  return kNoWindow;
}

int WindowOrder(WindowRef* out, int capacity) {
  const int n = std::min(capacity, gOrderCount);
  // When the capacity is too small, the rearmost windows are left out.
  std::copy(gOrder, gOrder + n, out);
  return n;
}

// Tests the menu bar first, then points outside the area, then the frames from front to back,
// where the first frame holding the point wins. `window` may be null when only the part matters.
int16_t FindWindow(Point global, WindowRef* window) {
  if (window != nullptr) *window = kNoWindow;
  if (gDesktop.window == nullptr) return kInDesk;
  const QPoint p = ToQPoint(global);
  if (p.y() >= 0 && p.y() < MenuBarHeight() && p.x() >= 0 && p.x() < gDesktop.window->width())
    return kInMenuBar;
  if (!ToQRect(ScreenLimits()).contains(p)) return kInDesk;
  for (int i = 0; i < gOrderCount; ++i) {
    const UiWindowRecord& record = gUiWindows[gOrder[i]];
    const QRect frame = FrameGlobalRect(record);
    if (!frame.contains(p)) continue;
    if (window != nullptr) *window = gOrder[i];
    if (ToQRect(WindowContentRect(gOrder[i])).contains(p)) {
      // The grow corner overlaps the content and wins over it in a resizable window. With the
      // frame's last column at 299, columns 283 to 299 count.
      if (record.resizable && p.x() >= frame.right() - kGrowCornerSize &&
          p.y() >= frame.bottom() - kGrowCornerSize)
        return kInGrow;
      return kInContent;
    }
    if (CloseBoxGlobalRect(record).contains(p)) return kInGoAway;
    // The same corner again, for the part that lies on the frame's border outside the content.
    if (record.resizable && p.x() >= frame.right() - kGrowCornerSize &&
        p.y() >= frame.bottom() - kGrowCornerSize)
      return kInGrow;
    return kInDrag;
  }
  return kInDesk;
}

// Closes nothing itself: the caller acts on the result. The box is measured once, before the wait,
// and a start outside it returns false at once.
bool TrackGoAway(WindowRef w, Point start) {
  const UiWindowRecord* record = WindowRecordOf(w);
  if (record == nullptr) return false;
  const QRect box = CloseBoxGlobalRect(*record);
  if (!box.contains(ToQPoint(start))) return false;
  while (StillDown()) {
  }
  return box.contains(ToQPoint(GetGlobalMouse()));
}

void DragWindow(WindowRef w, Point start, const Rect& limits) {
  if (WindowRecordOf(w) == nullptr) return;
  const Rect content = WindowContentRect(w);
  const QRect bounds = ToQRect(limits);
  auto follow = [&] {
    QPoint p = ToQPoint(GetGlobalMouse());
    // The pointer is held inside the limits, not the window, whose edges may pass them. The limits
    // must not be empty, since std::clamp needs ordered bounds.
    p.setX(std::clamp(p.x(), bounds.left(), bounds.right()));
    p.setY(std::clamp(p.y(), bounds.top(), bounds.bottom()));
    // Measures from the position at the press, so steps do not add up errors: content left 100,
    // press at 150 and pointer at 180 give 130.
    MoveWindow(w, static_cast<int16_t>(content.left + p.x() - start.h),
               static_cast<int16_t>(content.top + p.y() - start.v));
  };
  while (StillDown()) follow();
  // One more step after the release picks up movement since the last poll.
  follow();
}

// Only computes the size; the caller applies it, for instance with SizeWindow. The left and top of
// sizeLimits are the minimum width and height, its right and bottom the maximum.
int32_t GrowWindow(WindowRef w, Point start, const Rect& sizeLimits) {
  if (WindowRecordOf(w) == nullptr) return 0;
  const Rect content = WindowContentRect(w);
  const int width = content.right - content.left;
  const int height = content.bottom - content.top;
  while (StillDown()) {
  }
  const Point end = GetGlobalMouse();
  // A width of 300 with the press at 295 and the release at 335 gives 340. The inner max keeps the
  // upper bound from falling below the lower one.
  const int newWidth = std::clamp(width + end.h - start.h, static_cast<int>(sizeLimits.left),
                                  std::max<int>(sizeLimits.left, sizeLimits.right));
  const int newHeight = std::clamp(height + end.v - start.v, static_cast<int>(sizeLimits.top),
                                   std::max<int>(sizeLimits.top, sizeLimits.bottom));
  if (newWidth == width && newHeight == height) return 0;
  // For 340 wide and 200 high this is 200 * 65536 + 340 = 13107540; the width must fit the low 16
  // bits.
  return (newHeight << 16) | newWidth;
}
