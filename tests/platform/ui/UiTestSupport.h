// The fixture of the window-layer tests: an offscreen desktop, a fake clock, scripted input
// through Qt's own window-system path, and a few helpers to read ports back.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QMenu>
#include <QPoint>
#include <QWindow>
#include <functional>

#include "platform/ui/events/Events.h"
#include "platform/ui/UiTypes.h"
#include "platform/ui/windows/Windows.h"

class DesktopTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The desktop window as Qt's input sees it.
  static QWindow* DesktopHandle();
  // A document window with its content at a global point, shown and in front.
  static WindowRef OpenWindow(int left, int top, int width, int height, bool resizable = false,
                              WindowKind kind = WindowKind::kDocument);
  // A copy of a window's backing image.
  static QImage PortImage(WindowRef w);
  // Takes queued events without waiting, dropping update events.
  static bool TakeInputEvent(EventRecord& event);
};

// A point of the desktop window as QTest takes it.
inline QPoint Q(Point p) { return QPoint(p.h, p.v); }
inline Point P(int h, int v) { return Point{static_cast<int16_t>(v), static_cast<int16_t>(h)}; }

// Runs `script` from inside the next pop-up menu's own loop, once it is open, with the open menu.
void WhenPopUpOpens(std::function<void(QMenu*)> script);
// The centre of an item (1-based) of an open menu in the menu window's own coordinates.
QPoint MenuItemCentre(QMenu* menu, int item);
