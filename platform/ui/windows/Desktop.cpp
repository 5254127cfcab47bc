// The desktop window: menu bar strip, the area of the program's windows, coordinate helpers.
#include "platform/ui/windows/Desktop.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPalette>
#include <QStyleFactory>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "platform/Clock.h"
#include "platform/ui/events/PeriodicTask.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/QtDesktop.h"

// Builds and tears down the one Qt main window and keeps its widgets and timers in a shared
// record, whose null or set `window` tells the layer whether the desktop is open. Opening prepares
// the application object first, then the widgets and timers, then input handling; closing releases
// the program's windows and menus while the widgets that hold them still exist. The remaining
// helpers convert between Qt's geometry and the layer's, taking the main window's own coordinates
// as the global ones.
DesktopRecord gDesktop;

namespace {

constexpr int16_t kMenuBarStripHeight = 20;

// The application object needs an argument vector that outlives it.
int gArgc = 1;
char gArg0[] = "vornx";
char* gArgv[] = {gArg0, nullptr};

}  // namespace

void DesktopWindow::closeEvent(QCloseEvent* event) {
  // The desktop's own close box is the program's Quit: it decides whether to close.
  event->ignore();
  PostHighLevelEvent(kQuitMessage);
}

bool OpenDesktop(int width, int height) {
  if (gDesktop.window != nullptr) return true;
  if (QCoreApplication::instance() == nullptr) {
    // Device pixel ratio 1, so that a port's pixels are the screen's pixels.
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING"))
      qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // CloseDesktop leaves this object alive, so a later OpenDesktop finds it through instance()
    // and reuses it.
    new QApplication(gArgc, gArgv);
    gDesktop.ownsApplication = true;
  }
  // An application object made elsewhere without widget support fails this cast, and nothing is
  // built.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setQuitOnLastWindowClosed(false);
  SetDoubleClickMilliseconds(static_cast<uint32_t>(std::max(0, QApplication::doubleClickInterval())));
  LoadBundledFonts();
  QFont uiFont("DejaVu Sans");
  uiFont.setPixelSize(11);
  QApplication::setFont(uiFont);

  gDesktop.window = new DesktopWindow;
  gDesktop.window->setWindowTitle("Vorn X");
  gDesktop.menuBar = new QMenuBar;
  // A native menu bar could leave the window, but global coordinates count the strip as its top
  // rows.
  gDesktop.menuBar->setNativeMenuBar(false);
  gDesktop.menuBar->setFixedHeight(kMenuBarStripHeight);
  gDesktop.window->setMenuBar(gDesktop.menuBar);
  gDesktop.area = new QMdiArea;
  // Scroll bars would shrink the viewport that ScreenLimits reports.
  gDesktop.area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  gDesktop.area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  gDesktop.area->setBackground(QColor(96, 104, 120));
  gDesktop.area->setFrameShape(QFrame::NoFrame);
  gDesktop.window->setCentralWidget(gDesktop.area);
  gDesktop.window->resize(width, height);

  gDesktop.wakeTimer = new QTimer(gDesktop.window);
  gDesktop.wakeTimer->setSingleShot(true);
  gDesktop.wakeTimer->setTimerType(Qt::PreciseTimer);
  gDesktop.nestedLoopTimer = new QTimer(gDesktop.window);
  // Only configured here, not started; while it runs, the periodic task gets a chance about every
  // millisecond.
  gDesktop.nestedLoopTimer->setInterval(1);
  gDesktop.nestedLoopTimer->setTimerType(Qt::PreciseTimer);
  QObject::connect(gDesktop.nestedLoopTimer, &QTimer::timeout, [] { RunPeriodicTaskIfDue(); });

  ResetInputState();
  InstallInputFilter();
  gDesktop.window->show();
  ActivateDesktop();
  QCoreApplication::processEvents();
  return true;
}

void CloseDesktop() {
  if (gDesktop.window == nullptr) return;
  // Unused slots are ignored by DisposeWindow. It needs the area, so this must come before the
  // window is deleted.
  for (int w = 0; w < kMaxUiWindows; ++w) DisposeWindow(w);
  DisposeAllMenus();
  RemoveInputFilter();
  // The menu bar, the area and both timers are Qt children of the window and go with it.
  delete gDesktop.window;
  // Only ownsApplication is carried over; the pointers return to null, so nothing refers to the
  // deleted widgets.
  gDesktop = DesktopRecord{gDesktop.ownsApplication};
  FlushEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool DesktopOpen() { return gDesktop.window != nullptr; }

void ActivateDesktop() {
  if (gDesktop.window == nullptr) return;
  // The offscreen platform has no stacking of top-level windows and says so on every raise.
  if (QGuiApplication::platformName() != "offscreen") gDesktop.window->raise();
  gDesktop.window->activateWindow();
  if (QWindow* handle = gDesktop.window->windowHandle()) handle->requestActivate();
}

Rect ScreenLimits() {
  if (gDesktop.area == nullptr) return Rect{};
  const QWidget* viewport = gDesktop.area->viewport();
  // An 800 by 600 window with the 20-pixel strip gives left 0, top 20, right 800, bottom 600.
  return ToRect(QRect(ToGlobal(viewport, QPoint(0, 0)), viewport->size()));
}

int16_t MenuBarHeight() { return kMenuBarStripHeight; }

bool SaveDesktopImage(const char* path) {
  if (gDesktop.window == nullptr || path == nullptr) return false;
  return gDesktop.window->grab().toImage().save(QString::fromUtf8(path), "PNG");
}

// The widget must be a descendant of the desktop window, as mapTo requires. Without a desktop or a
// widget the point comes back unchanged.
QPoint ToGlobal(const QWidget* widget, QPoint p) {
  if (gDesktop.window == nullptr || widget == nullptr) return p;
  return widget->mapTo(gDesktop.window, p);
}

// Point takes the vertical value first. Out-of-range values saturate, so 40000 becomes 32767
// instead of wrapping to a negative number.
Point ToPoint(QPoint p) {
  auto clamp = [](int x) { return static_cast<int16_t>(std::clamp(x, -32768, 32767)); };
  return Point{clamp(p.y()), clamp(p.x())};
}

RGBColor HighlightColour() {
  const QColor c = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
  // 8 bits to 16: 0xAB becomes 0xABAB, so white stays 65535.
  const auto wide = [](int v) { return static_cast<uint16_t>(v * 257); };
  return RGBColor{wide(c.red()), wide(c.green()), wide(c.blue())};
}

QPoint ToQPoint(Point p) { return QPoint(p.h, p.v); }

// A Rect excludes its right and bottom edges while QRect's corners are inclusive: left 10 and
// right 30 become columns 10 to 29, still 20 wide.
QRect ToQRect(const Rect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

// Adds the width because QRect::right() is one short of the exclusive edge; this makes it the
// inverse of ToQRect.
Rect ToRect(const QRect& r) {
  return MakeRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

void ReportMissingOnce(const char* kind, int id) {
#ifndef NDEBUG
  static std::set<std::pair<std::string, int>> reported;
  // The insert succeeds only for a new pair, and the kind is compared by its text, not by its
  // pointer.
  if (reported.insert({kind, id}).second) std::fprintf(stderr, "Vorn X: no %s %d\n", kind, id);
#else
  (void)kind;
  (void)id;
#endif
}
