// The offscreen desktop fixture and its helpers.
#include "tests/platform/ui/UiTestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QtGlobal>

#include "platform/ui/windows/Desktop.h"
#include "platform/ui/events/PeriodicTask.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/Clock.h"

namespace {

// The suite runs headless, whatever display the machine has.
class OffscreenEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  }
};
const testing::Environment* const gOffscreen = testing::AddGlobalTestEnvironment(new OffscreenEnvironment);

}  // namespace

void DesktopTest::SetUp() {
  UseFakeClock(1000000);
  ASSERT_TRUE(OpenDesktop(1024, 768));
}

void DesktopTest::TearDown() {
  RemovePeriodicTask();
  CloseDesktop();
  UseRealClock();
}


QWindow* DesktopTest::DesktopHandle() { return gDesktop.window->windowHandle(); }

WindowRef DesktopTest::OpenWindow(int left, int top, int width, int height, bool resizable,
                                  WindowKind kind) {
  WindowDefinition definition;
  definition.title = "Test";
  definition.content = MakeRect(left, top, left + width, top + height);
  definition.kind = kind;
  definition.resizable = resizable;
  definition.minWidth = 100;
  definition.minHeight = 80;
  const WindowRef w = NewWindow(definition);
  ShowWindow(w);
  QCoreApplication::processEvents();
  return w;
}

QImage DesktopTest::PortImage(WindowRef w) {
  const UiWindowRecord* record = WindowRecordOf(w);
  return record != nullptr ? record->port.image.copy() : QImage();
}

bool DesktopTest::TakeInputEvent(EventRecord& event) {
  for (;;) {
    if (!WaitNextEvent(event, 0)) return false;
    if (event.what != kUpdateEvent) return true;
    BeginUpdate(static_cast<WindowRef>(event.message));
    EndUpdate(static_cast<WindowRef>(event.message));
  }
}

namespace {

// Events pumped on the way to the menu (a window brought to the front first) can run the timer
// early: it looks again, a bounded number of times, until a menu is open.
constexpr int kPopUpLooks = 200;

void LookForPopUp(std::function<void(QMenu*)> script, int looksLeft) {
  QTimer::singleShot(0, [script = std::move(script), looksLeft] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu != nullptr) {
      script(menu);
    } else if (looksLeft > 1) {
      LookForPopUp(script, looksLeft - 1);
    }
  });
}

}  // namespace

void WhenPopUpOpens(std::function<void(QMenu*)> script) { LookForPopUp(std::move(script), kPopUpLooks); }

QPoint MenuItemCentre(QMenu* menu, int item) { return menu->actionGeometry(menu->actions()[item - 1]).center(); }
