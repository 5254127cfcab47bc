// The 32 zone parameters a parameter slot can hold, the RoutingDestination bits: their names in
// the order the user sees them (gParameterTable, one row per parameter), the maps from a
// parameter to its row and to its item in the slot pop-up (MENU 133) and back, and the picture
// each parameter shows in a slot. Built once at start-up; main thread.
#pragma once

#include <cstdint>

#include "data/records/RoutingDestination.h"

struct ParameterEntry {
  char name[16];
  int32_t mask;    // 1 << number
  int32_t free;    // 1: the parameter sits in no slot of the selected layer
  int32_t number;  // the RoutingDestination bit, 0..31
};

constexpr int kParameterCount = kRoutingDestinationCount;
// The slot pop-up: items 1 and 2 are its title and a divider, item 3 stands for no parameter,
// the parameters follow from item 4 with dividers between their groups, up to item 42.
constexpr int16_t kParameterMenuId = 133;
constexpr int16_t kNoParameterItem = 3;
constexpr int16_t kParameterMenuItems = 42;
// Parameter n's picture is 1000 + the number of its row's picture.
constexpr int16_t kFirstParameterPicture = 1000;

extern ParameterEntry gParameterTable[kParameterCount];  // in list-row order
extern int32_t gParameterRow[kParameterCount];           // parameter number to row
extern int32_t gParameterMenuItem[kParameterCount];      // parameter number to menu item
extern int32_t gParameterItemRow[kParameterMenuItems + 1];  // menu item to row; -1 no parameter
extern int16_t gParameterPictures[kParameterCount];      // parameter number to picture id

// Fills the tables, every entry free, and the items of MENU 133 (made empty by the menu bar).
void BuildParameterTable();
// Draws the 32 pictures (the parameter's short name in a frame) and registers them; false when
// no scratch window could be made to draw them in. After the menus and before the windows draw.
bool RegisterParameterPictures();
// The parameter of a menu item, -1 for an item that is none.
int32_t ParameterOfItem(int32_t item);
// The bit of a one-bit mask, -1 for 0 or a mask of several bits.
int32_t SingleBitOf(int32_t mask);
