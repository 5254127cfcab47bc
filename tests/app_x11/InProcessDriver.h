// What a driver thread beside the program's own main thread uses: running code on the main
// thread inside whatever loop it pumps, reading the program's state there, and finding menu
// items on the screen.
#pragma once

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <string>

#include "tests/app_x11/XScreen.h"

// Runs `f` on the main thread, inside whatever loop it is pumping, and waits for it.
inline void OnMain(const std::function<void()>& f) { QMetaObject::invokeMethod(qApp, f, Qt::BlockingQueuedConnection); }

// Starts `f` on the main thread without waiting (for a step that itself waits for input).
inline void StartOnMain(const std::function<void()>& f) { QMetaObject::invokeMethod(qApp, f, Qt::QueuedConnection); }

template <typename T>
T ReadOnMain(const std::function<T()>& f) {
  T value{};
  OnMain([&] { value = f(); });
  return value;
}

inline std::string At(ScreenPoint p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// The centre of a menu's item on the screen, by its text.
inline ScreenPoint ItemCentre(QWidget* menu, const QString& text, bool bar) {
  for (QAction* a : menu->actions()) {
    if (a->text() != text) continue;
    const QRect r = bar ? static_cast<QMenuBar*>(menu)->actionGeometry(a) : static_cast<QMenu*>(menu)->actionGeometry(a);
    const QPoint g = menu->mapToGlobal(r.center());
    return {g.x(), g.y()};
  }
  return {-1, -1};
}

// The centre of the item of this text in the open pop-up or menu, once one is open and shows it;
// {-1, -1} when none does within the deadline.
inline ScreenPoint PopUpItem(const char* text, int deadlineMs) {
  ScreenPoint item{-1, -1};
  WaitUntil([&] {
    item = ReadOnMain<ScreenPoint>([text] {
      QWidget* popup = QApplication::activePopupWidget();
      return popup != nullptr ? ItemCentre(popup, text, false) : ScreenPoint{-1, -1};
    });
    return item.x >= 0;
  }, deadlineMs);
  return item;
}
