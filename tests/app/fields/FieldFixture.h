// The fixture of the value-field tests: an offscreen desktop with one registry window holding
// one pane, and a script of input acted out from the periodic task at given ticks of the fake
// clock, so that the fields' own loops meet it as real Qt input.
#pragma once

#include <QTest>
#include <functional>
#include <vector>

#include "app/windows/WindowRegistry.h"
#include "tests/platform/ui/UiTestSupport.h"

// Steps acted out once TickCount() has passed the script's start by their tick.
void ScriptAt(uint32_t tick, std::function<void()> step);
// Starts the script now (its tick 0) on a 5 ms periodic task.
void StartScript();
int UnrunScriptSteps();
// The desktop window as the script's steps press and release on it.
QWindow* FieldTestHandle();

class FieldTest : public DesktopTest {
 protected:
  static constexpr WindowNumber kWindow = 0;
  // The pane's rectangle in the window (content at global 100, 100).
  static constexpr Rect kBox{40, 50, 60, 150};

  void SetUp() override;
  void TearDown() override;

  Pane& pane() { return pane_; }
  // Global points of the pane's upper and lower halves and outside it.
  static Point Upper() { return P(200, 144); }
  static Point Lower() { return P(200, 155); }
  static Point Outside() { return P(400, 300); }

  // A real mouse-down at a global point, taken from the queue as the main loop takes it.
  static void PressAt(Point global);
  static void MoveTo(Point global) { QTest::mouseMove(DesktopHandle(), Q(global)); }
  static void ReleaseAt(Point global) {
    QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, Q(global));
  }
  static void Type(const char* text);
  static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(DesktopHandle(), key, modifiers);
  }
  // The text the pane shows, read back from the window's pixels as a fingerprint.
  QImage PaneImage() const;

  WindowRef window_ = kNoWindow;
  Pane pane_{};
  Pane* panes_[1] = {&pane_};
  PaneClickHandler handlers_[1] = {nullptr};
};
