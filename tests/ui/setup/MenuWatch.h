// Answers the pop-up menus a handler opens: runs a script on each menu that comes up while the
// watch lives, polling every millisecond while the handler waits in the menu's own loop.
#pragma once

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>

class MenuWatch {
 public:
  explicit MenuWatch(std::function<void(QMenu*)> script) : script_(std::move(script)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr || menu == last_) return;
      last_ = menu;
      ++opened;
      script_(menu);
    });
    poll_.start(1);
  }
  int opened = 0;

 private:
  std::function<void(QMenu*)> script_;
  QTimer poll_;
  QMenu* last_ = nullptr;
};

// Releases the mouse over item `item` (1-based, dividers counted) of an open menu.
inline void ChooseItem(QMenu* menu, int item) {
  const QPoint at = menu->actionGeometry(menu->actions()[item - 1]).center();
  QTest::mouseMove(menu->windowHandle(), at);
  QTest::mouseRelease(menu->windowHandle(), Qt::LeftButton, {}, at);
}
