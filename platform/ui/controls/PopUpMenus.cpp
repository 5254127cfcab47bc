// Pop-up menus followed synchronously: the current item under the pointer, the answer as a menu
// choice, the periodic task running meanwhile, long menus scrolling.
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

#include "platform/realtime/EngineLock.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/events/PeriodicTask.h"
#include "platform/ui/windows/QtDesktop.h"

namespace {

class ScrollingMenuStyle : public QProxyStyle {
 public:
  ScrollingMenuStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    // A zone menu holds up to 2,051 items: it scrolls rather than filling the screen with columns.
    if (hint == SH_Menu_Scrollable) return 1;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

QPointer<QStyle> gMenuStyle;

struct PopUpState {
  bool active = false;
  int32_t choice = 0;
};
PopUpState gPopUp;

}  // namespace

QStyle* PopUpMenuStyle() {
  if (gMenuStyle.isNull()) gMenuStyle = new ScrollingMenuStyle;
  return gMenuStyle.data();
}

bool NotePopUpChoice(int16_t menuId, int16_t item) {
  if (!gPopUp.active) return false;
  gPopUp.choice = (static_cast<int32_t>(menuId) << 16) | item;
  return true;
}

int32_t PopUpMenuSelect(int16_t menuId, int16_t top, int16_t left, int16_t popUpItem) {
  AssertEngineNotHeld();
  MenuRecord* record = MenuRecordOf(menuId);
  if (record == nullptr || gDesktop.window == nullptr || gPopUp.active) return 0;
  const QList<QAction*> actions = record->menu->actions();
  if (actions.isEmpty()) return 0;
  QAction* current = popUpItem >= 1 && popUpItem <= actions.size() ? actions[popUpItem - 1] : nullptr;
  gPopUp = PopUpState{true, 0};
  // The current item is also the active one, so the keys start from it.
  if (current != nullptr)
    QObject::connect(record->menu, &QMenu::aboutToShow, record->menu,
                     [menu = record->menu, current] { menu->setActiveAction(current); },
                     Qt::SingleShotConnection);
  {
    NestedLoopGuard guard;
    record->menu->exec(gDesktop.window->mapToGlobal(QPoint(left, top)), current);
  }
  gPopUp.active = false;
  ForgetMousePress();
  return gPopUp.choice;
}
