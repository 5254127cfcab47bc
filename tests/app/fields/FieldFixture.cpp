// The value-field fixture: the one-pane registry window and the tick script.
#include "tests/app/fields/FieldFixture.h"

#include <deque>

#include "data/setup/SetupChanged.h"
#include "platform/Clock.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/drawing/Regions.h"
#include "platform/ui/events/PeriodicTask.h"
#include "platform/ui/windows/QtDesktop.h"
#include "app/fields/ValueFieldPress.h"

namespace {

// Steps wait in one queue ordered by tick, and a periodic task runs those that have come due while
// a field's own loop is still spinning. A test queues its steps with ScriptAt, then calls
// StartScript, which fixes tick 0, before it enters the blocking code under test. TearDown expects
// the queue to be empty, so a loop that ends too early shows up as a failure.
struct Step {
  uint32_t tick;
  std::function<void()> act;
};
std::deque<Step> gScript;
uint32_t gScriptStart = 0;

void RunScript() {
  // The unsigned difference stays right even if the tick counter wraps past zero after the start.
  while (!gScript.empty() && TickCount() - gScriptStart >= gScript.front().tick) {
    // The step leaves the queue before it acts, so it may add or clear steps, or let this task run
    // again, without being run twice.
    Step step = std::move(gScript.front());
    gScript.pop_front();
    step.act();
  }
}

}  // namespace

void ScriptAt(uint32_t tick, std::function<void()> step) {
  // Passes over equal ticks, so steps given the same tick run in the order they were added.
  auto it = gScript.begin();
  while (it != gScript.end() && it->tick <= tick) ++it;
  gScript.insert(it, Step{tick, std::move(step)});
}

void StartScript() {
  gScriptStart = TickCount();
  InstallPeriodicTask(RunScript, 5000);
}

int UnrunScriptSteps() {
  const int n = static_cast<int>(gScript.size());
  gScript.clear();
  return n;
}

QWindow* FieldTestHandle() { return gDesktop.window->windowHandle(); }

void FieldTest::SetUp() {
  DesktopTest::SetUp();
  window_ = OpenWindow(100, 100, 300, 200);
  gWindows[kWindow] = WindowSlot{};
  gWindows[kWindow].window = window_;
  gWindows[kWindow].open = 1;
  gWindows[kWindow].paneCount = 1;
  gWindows[kWindow].panes = panes_;
  gWindows[kWindow].handlers = handlers_;
  pane_.area = NewRgn();
  RectRgn(pane_.area, kBox);
  pane_.textSize = 12;
  pane_.font = 21;
  gScreenLimits = Rect{0, 0, 768, 1024};
  gSetupChanged = 0;
  RegisterStepCursors();
  InitCursor();
}

void FieldTest::TearDown() {
  EXPECT_EQ(UnrunScriptSteps(), 0) << "script steps the field never reached";
  DisposeRgn(pane_.area);
  gWindows[kWindow] = WindowSlot{};
  DesktopTest::TearDown();
}

void FieldTest::PressAt(Point global) {
  QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, Q(global));
  EventRecord down;
  // Key-ups of an earlier case may still come first.
  do {
    ASSERT_TRUE(TakeInputEvent(down));
  } while (down.what != kMouseDown);
  gClickPoint = down.where;
}

void FieldTest::Type(const char* text) {
  for (const char* c = text; *c != '\0'; ++c) QTest::keyClick(DesktopHandle(), *c);
}

QImage FieldTest::PaneImage() const {
  return PortImage(window_).copy(kBox.left, kBox.top, kBox.right - kBox.left, kBox.bottom - kBox.top);
}
