// The menu table: one QMenu per menu id, items as actions numbered by position, the fixed-menu
// parser, literal names, marks, styles, key equivalents and the choice delivered as an event.
#include "platform/ui/controls/Menus.h"

#include <QAction>
#include <QFont>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include "platform/ui/events/Events.h"
#include "platform/ui/drawing/ProgramText.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/drawing/Text.h"

// Keeps a table of menus addressed by id, each shown by a QMenu whose actions are its items. An
// item number is a position in that menu, so ItemAction looks it up afresh for each call. What the
// program set on an item lives in properties of its action, and helpers set the visible text, icon
// or font to match. A choice in an open menu comes through DeliverChoice, while MenuKey returns
// its choice to the caller. NewMenu must make a menu before other calls can find it.
MenuRecord gMenus[kMaxMenus];

namespace {

int16_t gHilitedMenu = 0;

// What an item holds besides its toolkit action's look.
constexpr const char* kNameProperty = "vornName";
constexpr const char* kKeyProperty = "vornKey";
// Kept as a number because the icon or check made from it could not be turned back into the mark.
constexpr const char* kMarkProperty = "vornMark";
constexpr const char* kFaceProperty = "vornFace";

QAction* ItemAction(int16_t menuId, int16_t item) {
  MenuRecord* record = MenuRecordOf(menuId);
  if (record == nullptr || item < 1) return nullptr;
  const QList<QAction*> actions = record->menu->actions();
  return item <= actions.size() ? actions[item - 1] : nullptr;
}

// The shown text: the name with the toolkit's mnemonic sign doubled, and the key equivalent after
// a tab, where menus show shortcuts (no shortcut is registered).
void ShowItemText(QAction* action) {
  // Built from the stored name each time, so a changed key replaces the old suffix: Save with key
  // s shows as Save, a tab, Ctrl+S.
  QString text = action->property(kNameProperty).toString();
  // Qt reads a single & as a mnemonic, so "Cut & Paste" is passed as "Cut && Paste". A tab would
  // start the shortcut column, hence the space.
  text.replace('&', "&&");
  text.replace('\t', ' ');
  const int key = action->property(kKeyProperty).toInt();
  if (key != 0) text += QString("\tCtrl+") + QChar(static_cast<char16_t>(key)).toUpper();
  action->setText(text);
}

QIcon MarkIcon(uint8_t mark) {
  QPixmap pixmap(12, 12);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::black);
  if (mark == kBulletMark) {
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(3, 3, 6, 6));
  } else {
    painter.drawText(pixmap.rect(), Qt::AlignCenter,
                     QString::fromStdString(ProgramTextToUtf8(std::string(1, static_cast<char>(mark)))));
  }
  return QIcon(pixmap);
}

void ApplyMark(QAction* action, uint8_t mark) {
  action->setProperty(kMarkProperty, mark);
  action->setCheckable(mark == kCheckMark);
  action->setChecked(mark == kCheckMark);
  // The check mark uses the action's own check state; another mark is drawn as an icon, and an
  // empty icon removes an earlier one.
  action->setIcon(mark == kNoMark || mark == kCheckMark ? QIcon() : MarkIcon(mark));
}

void ApplyFace(QAction* action, int16_t face) {
  action->setProperty(kFaceProperty, face);
  QFont font;
  font.setBold((face & kBoldFace) != 0);
  font.setItalic((face & kItalicFace) != 0);
  font.setUnderline((face & kUnderlineFace) != 0);
  action->setFont(font);
}

// With a null before the item goes at the end. The menu is the action's parent, so deleting the
// menu deletes the item.
QAction* NewItem(MenuRecord& record, std::string_view name, QAction* before) {
  auto* action = new QAction(record.menu);
  action->setProperty(kNameProperty, QString::fromStdString(ProgramTextToUtf8(name)));
  action->setProperty(kKeyProperty, 0);
  action->setProperty(kMarkProperty, 0);
  action->setProperty(kFaceProperty, 0);
  ShowItemText(action);
  record.menu->insertAction(before, action);
  return action;
}

QAction* NewDivider(MenuRecord& record) {
  QAction* action = record.menu->addSeparator();
  action->setProperty(kNameProperty, QString("-"));
  action->setEnabled(false);
  return action;
}

int16_t FaceOfStyleLetter(char c) {
  switch (c) {
    case 'B': return kBoldFace;
    case 'I': return kItalicFace;
    case 'U': return kUnderlineFace;
    default: return 0;  // outline and shadow draw plain
  }
}

// One item of a fixed definition.
void AppendDefinedItem(MenuRecord& record, std::string_view item) {
  std::string name;
  bool disabled = false;
  uint8_t mark = kNoMark;
  uint8_t key = 0;
  int16_t face = 0;
  // For "(Save/S" the loop sets disabled, collects the name Save and takes S as the key.
  for (size_t i = 0; i < item.size(); ++i) {
    const char c = item[i];
    const bool hasNext = i + 1 < item.size();
    if (c == '(') {
      disabled = true;
    } else if ((c == '!' || c == '<' || c == '/' || c == '^') && hasNext) {
      // The character after a sign is consumed here, so it never counts as a sign itself; the one
      // after ^ is dropped. A sign that ends the item has nothing to take and joins the name.
      const char next = item[++i];
      if (c == '!') mark = static_cast<uint8_t>(next);
      if (c == '<') face |= FaceOfStyleLetter(next);
      if (c == '/') key = static_cast<uint8_t>(next);
    } else {
      name += c;
    }
  }
  // A leading - makes a divider whatever follows it, and the other settings are dropped; "(-"
  // gives one too.
  if (!name.empty() && name[0] == '-') {
    NewDivider(record);
    return;
  }
  QAction* action = NewItem(record, name, nullptr);
  action->setEnabled(!disabled);
  action->setProperty(kKeyProperty, key);
  // NewItem showed the text while the key was still 0, so it is set again.
  ShowItemText(action);
  ApplyMark(action, mark);
  ApplyFace(action, face);
}

void DeliverChoice(int16_t menuId, QAction* action) {
  MenuRecord* record = MenuRecordOf(menuId);
  if (record == nullptr) return;
  const qsizetype index = record->menu->actions().indexOf(action);
  if (index < 0) return;  // an item of a hierarchical menu: that menu delivers it
  const auto item = static_cast<int16_t>(index + 1);
  // If NotePopUpChoice takes the choice, it ends here: no highlight and no event.
  if (NotePopUpChoice(menuId, item)) return;
  if (record->inBar) gHilitedMenu = menuId;
  PostMenuChoice(menuId, item);
}

int32_t KeyInMenu(const MenuRecord& record, uint8_t key, int depth) {
  // The depth limit ends the search when submenus lead back to each other, which SetItemSubmenu
  // prevents only for a menu linked to itself.
  if (!record.menu->isEnabled() || depth > 8) return 0;
  const QList<QAction*> actions = record.menu->actions();
  const QChar wanted = QChar(static_cast<char16_t>(key)).toUpper();
  for (qsizetype i = 0; i < actions.size(); ++i) {
    QAction* action = actions[i];
    if (action->isSeparator() || !action->isEnabled()) continue;
    const int itemKey = action->property(kKeyProperty).toInt();
    // The answer holds the id of the menu that owns the item: item 3 of menu 129 gives 129 * 65536
    // + 3 = 8454147.
    if (itemKey != 0 && QChar(static_cast<char16_t>(itemKey)).toUpper() == wanted)
      return (static_cast<int32_t>(record.id) << 16) | static_cast<int32_t>(i + 1);
    if (action->menu() != nullptr) {
      for (const MenuRecord& sub : gMenus)
        if (sub.used && sub.menu == action->menu())
          if (const int32_t choice = KeyInMenu(sub, key, depth + 1)) return choice;
    }
  }
  return 0;
}

}  // namespace

// 0 means no menu and is never a valid id. The pointer is good until DisposeMenu clears the slot
// for reuse.
MenuRecord* MenuRecordOf(int16_t menuId) {
  if (menuId == 0) return nullptr;
  for (MenuRecord& record : gMenus)
    if (record.used && record.id == menuId) return &record;
  return nullptr;
}

bool NewMenu(int16_t menuId, std::string_view title) {
  if (menuId == 0 || MenuRecordOf(menuId) != nullptr) return false;
  for (MenuRecord& record : gMenus) {
    if (record.used) continue;
    record = MenuRecord{};
    record.used = true;
    record.id = menuId;
    // Made without a parent, so it belongs to the table until DisposeMenu deletes it. The handler
    // below keeps the id and looks the record up when a choice comes.
    record.menu = new QMenu(QString::fromStdString(ProgramTextToUtf8(title)));
    record.menu->setStyle(PopUpMenuStyle());
    // Items are numbered by position, so the choice is found when it is made.
    QObject::connect(record.menu, &QMenu::triggered,
                     [menuId](QAction* action) { DeliverChoice(menuId, action); });
    return true;
  }
  return false;
}

void DisposeMenu(int16_t menuId) {
  MenuRecord* record = MenuRecordOf(menuId);
  if (record == nullptr) return;
  // The order matters: out of the bar, then unlinked from items that open it, and only then
  // deleted, so neither still refers to it when it goes.
  DeleteMenu(menuId);
  for (MenuRecord& other : gMenus) {
    if (!other.used || &other == record) continue;
    for (QAction* action : other.menu->actions())
      if (action->menu() == record->menu) action->setMenu(nullptr);
  }
  delete record->menu;
  *record = MenuRecord{};
}

void InsertMenu(int16_t menuId, int16_t beforeId) {
  MenuRecord* record = MenuRecordOf(menuId);
  if (record == nullptr || gDesktop.menuBar == nullptr) return;
  if (beforeId == kHierarchicalMenu) {
    DeleteMenu(menuId);
    return;
  }
  // A menu already in the bar keeps its place; to move it, call DeleteMenu first.
  if (record->inBar) return;
  const MenuRecord* before = MenuRecordOf(beforeId);
  QAction* beforeAction = before != nullptr && before->inBar ? before->menu->menuAction() : nullptr;
  gDesktop.menuBar->insertMenu(beforeAction, record->menu);
  record->inBar = true;
}

void DeleteMenu(int16_t menuId) {
  MenuRecord* record = MenuRecordOf(menuId);
  if (record == nullptr || !record->inBar) return;
  if (gDesktop.menuBar != nullptr) gDesktop.menuBar->removeAction(record->menu->menuAction());
  record->inBar = false;
}

void AppendMenu(int16_t menuId, std::string_view definition) {
  MenuRecord* record = MenuRecordOf(menuId);
  if (record == nullptr) return;
  size_t start = 0;
  // The <= lets the piece after a final separator count: "A;B" gives two items, "A;" gives A and
  // an item with no name, and an empty definition gives one such item.
  while (start <= definition.size()) {
    size_t end = definition.find_first_of(";\r", start);
    if (end == std::string_view::npos) end = definition.size();
    AppendDefinedItem(*record, definition.substr(start, end - start));
    start = end + 1;
  }
}

void AppendMenuItemText(int16_t menuId, std::string_view name) {
  if (MenuRecord* record = MenuRecordOf(menuId)) NewItem(*record, name, nullptr);
}

void InsertMenuItemText(int16_t menuId, std::string_view name, int16_t afterItem) {
  MenuRecord* record = MenuRecordOf(menuId);
  if (record == nullptr) return;
  const QList<QAction*> actions = record->menu->actions();
  // A 1-based item number equals the 0-based index of the item after it: afterItem 1 of 3 inserts
  // before actions[1]. Values of 3 or more append.
  const qsizetype at = std::clamp<qsizetype>(afterItem, 0, actions.size());
  NewItem(*record, name, at < actions.size() ? actions[at] : nullptr);
}

void DeleteMenuItem(int16_t menuId, int16_t item) {
  QAction* action = ItemAction(menuId, item);
  if (action == nullptr) return;
  MenuRecordOf(menuId)->menu->removeAction(action);
  // removeAction only detaches the action, so it is deleted here. Later items move down by one
  // number.
  delete action;
}

void DeleteAllMenuItems(int16_t menuId) {
  // clear deletes the items, as the menu owns them; submenus they opened stay in the table.
  if (MenuRecord* record = MenuRecordOf(menuId)) record->menu->clear();
}

int16_t CountMenuItems(int16_t menuId) {
  const MenuRecord* record = MenuRecordOf(menuId);
  return record != nullptr ? static_cast<int16_t>(record->menu->actions().size()) : 0;
}

void SetMenuItemText(int16_t menuId, int16_t item, std::string_view text) {
  QAction* action = ItemAction(menuId, item);
  if (action == nullptr || action->isSeparator()) return;
  action->setProperty(kNameProperty, QString::fromStdString(ProgramTextToUtf8(text)));
  ShowItemText(action);
}

std::string GetMenuItemText(int16_t menuId, int16_t item) {
  const QAction* action = ItemAction(menuId, item);
  if (action == nullptr) return {};
  // Read from the stored name, since the shown text has doubled signs and the key suffix.
  return Utf8ToProgramText(action->property(kNameProperty).toString().toStdString());
}

void EnableMenuItem(int16_t menuId, int16_t item) {
  if (item == 0) {
    if (MenuRecord* record = MenuRecordOf(menuId)) record->menu->setEnabled(true);
  } else if (QAction* action = ItemAction(menuId, item); action != nullptr && !action->isSeparator()) {
    action->setEnabled(true);
  }
}

void DisableMenuItem(int16_t menuId, int16_t item) {
  if (item == 0) {
    if (MenuRecord* record = MenuRecordOf(menuId)) record->menu->setEnabled(false);
  } else if (QAction* action = ItemAction(menuId, item)) {
    action->setEnabled(false);
  }
}

bool IsMenuItemEnabled(int16_t menuId, int16_t item) {
  if (item == 0) {
    const MenuRecord* record = MenuRecordOf(menuId);
    return record != nullptr && record->menu->isEnabled();
  }
  const QAction* action = ItemAction(menuId, item);
  // Only the item is asked here; whether its whole menu is enabled is a separate question under
  // item 0.
  return action != nullptr && action->isEnabled();
}

void CheckMenuItem(int16_t menuId, int16_t item, bool checked) {
  // There is one mark per item, so checking replaces a bullet and unchecking removes whatever mark
  // was there.
  SetItemMark(menuId, item, checked ? kCheckMark : kNoMark);
}

void SetItemMark(int16_t menuId, int16_t item, uint8_t mark) {
  QAction* action = ItemAction(menuId, item);
  if (action != nullptr && !action->isSeparator()) ApplyMark(action, mark);
}

uint8_t GetItemMark(int16_t menuId, int16_t item) {
  const QAction* action = ItemAction(menuId, item);
  return action != nullptr ? static_cast<uint8_t>(action->property(kMarkProperty).toInt()) : kNoMark;
}

void SetItemStyle(int16_t menuId, int16_t item, int16_t face) {
  QAction* action = ItemAction(menuId, item);
  if (action != nullptr && !action->isSeparator()) ApplyFace(action, face);
}

int16_t GetItemStyle(int16_t menuId, int16_t item) {
  const QAction* action = ItemAction(menuId, item);
  return action != nullptr ? static_cast<int16_t>(action->property(kFaceProperty).toInt()) : 0;
}

void SetItemCmd(int16_t menuId, int16_t item, uint8_t key) {
  QAction* action = ItemAction(menuId, item);
  if (action == nullptr || action->isSeparator()) return;
  action->setProperty(kKeyProperty, key);
  ShowItemText(action);
}

uint8_t GetItemCmd(int16_t menuId, int16_t item) {
  const QAction* action = ItemAction(menuId, item);
  return action != nullptr ? static_cast<uint8_t>(action->property(kKeyProperty).toInt()) : 0;
}

void SetItemSubmenu(int16_t menuId, int16_t item, int16_t submenuId) {
  QAction* action = ItemAction(menuId, item);
  if (action == nullptr || action->isSeparator() || submenuId == menuId) return;
  const MenuRecord* sub = MenuRecordOf(submenuId);
  // An unknown id changes nothing, while 0 goes on to detach the submenu.
  if (submenuId != 0 && sub == nullptr) return;
  action->setMenu(sub != nullptr ? sub->menu : nullptr);
}

int32_t MenuKey(uint8_t key) {
  if (key == 0 || gDesktop.menuBar == nullptr) return 0;
  // Going through the bar's actions searches menus in the order shown, not in table order; the
  // first match wins.
  for (QAction* barAction : gDesktop.menuBar->actions()) {
    for (const MenuRecord& record : gMenus) {
      if (!record.used || !record.inBar || record.menu->menuAction() != barAction) continue;
      if (const int32_t choice = KeyInMenu(record, key, 0)) {
        // The title in the bar is noted even when the item found lies in a submenu with another
        // id.
        gHilitedMenu = record.id;
        return choice;
      }
    }
  }
  return 0;
}

void HiliteMenu(int16_t menuId) { gHilitedMenu = menuId; }

int16_t HilitedMenu() { return gHilitedMenu; }

// DisposeMenu resets slots in place, so the loop over the fixed array is not disturbed.
void DisposeAllMenus() {
  for (MenuRecord& record : gMenus)
    if (record.used) DisposeMenu(record.id);
  // DisposeMenu leaves this number alone, so it is cleared here.
  gHilitedMenu = 0;
}
