// Menus addressed by menu id and item number: the menu bar, pop-up and hierarchical menus, items
// from the program's fixed definitions (parsed) or from names (taken literally), and key equivalents.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Item marks.
constexpr uint8_t kNoMark = 0;
constexpr uint8_t kCheckMark = 0x12;
constexpr uint8_t kBulletMark = 0xA5;

// InsertMenu's `beforeId` for a menu that is not in the bar: a pop-up or hierarchical menu.
constexpr int16_t kHierarchicalMenu = -1;

// Every text here is program text (Mac Roman). Unknown menu ids and item numbers out of range are
// ignored (main thread; so is every function below).

// Makes an empty menu; false when the id is taken or the table is full.
bool NewMenu(int16_t menuId, std::string_view title);
void DisposeMenu(int16_t menuId);
// Puts a menu in the bar before the menu `beforeId` (0 or an id not in the bar: at the end), or
// with kHierarchicalMenu into the list of pop-up and hierarchical menus.
void InsertMenu(int16_t menuId, int16_t beforeId);
// Takes a menu out of the bar; the menu itself stays.
void DeleteMenu(int16_t menuId);

// Appends the items of one of the program's own fixed definitions: items are separated by ";",
// an item "-" is a divider, and within an item "(" disables it, "!c" marks it with c, "<B", "<I",
// "<U", "<O", "<S" set a style, "/c" gives the key equivalent Command-c, "^c" names an icon
// (drawn as none). Never pass names from files or typed by the user here.
void AppendMenu(int16_t menuId, std::string_view definition);
// Appends one item whose text is the name exactly as given; no character has a meaning.
void AppendMenuItemText(int16_t menuId, std::string_view name);
// Inserts one literal item after item `afterItem` (0: first).
void InsertMenuItemText(int16_t menuId, std::string_view name, int16_t afterItem);
void DeleteMenuItem(int16_t menuId, int16_t item);
// Deletes every item.
void DeleteAllMenuItems(int16_t menuId);
int16_t CountMenuItems(int16_t menuId);

void SetMenuItemText(int16_t menuId, int16_t item, std::string_view text);
std::string GetMenuItemText(int16_t menuId, int16_t item);

// Item 0 enables or disables the whole menu.
void EnableMenuItem(int16_t menuId, int16_t item);
void DisableMenuItem(int16_t menuId, int16_t item);
bool IsMenuItemEnabled(int16_t menuId, int16_t item);

void CheckMenuItem(int16_t menuId, int16_t item, bool checked);
void SetItemMark(int16_t menuId, int16_t item, uint8_t mark);
uint8_t GetItemMark(int16_t menuId, int16_t item);
// Face bits of Text.h: bold, italic, underline.
void SetItemStyle(int16_t menuId, int16_t item, int16_t face);
int16_t GetItemStyle(int16_t menuId, int16_t item);
// The key equivalent, a character typed with Command; 0 for none. The menu shows it in the item.
void SetItemCmd(int16_t menuId, int16_t item, uint8_t key);
uint8_t GetItemCmd(int16_t menuId, int16_t item);
// Makes the item open the hierarchical menu `submenuId` (0: none).
void SetItemSubmenu(int16_t menuId, int16_t item, int16_t submenuId);

// The enabled item of the bar's menus (and their hierarchical menus) with this key equivalent,
// as a menu choice (menu id << 16 | item), or 0. Letters match in either case.
int32_t MenuKey(uint8_t key);

// Ends the highlight of a menu title; 0 for none.
void HiliteMenu(int16_t menuId);
int16_t HilitedMenu();

// Shows a pop-up menu with item `popUpItem` under the global point (left, top) and follows it until
// an item is chosen or the menu is left. The answer is menu id << 16 | item (a hierarchical
// menu's own id for its items), or 0. The periodic task keeps running meanwhile; long menus
// scroll.
int32_t PopUpMenuSelect(int16_t menuId, int16_t top, int16_t left, int16_t popUpItem);
