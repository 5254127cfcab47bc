// BuildParameterTable, the slot pop-up's items and the parameters' pictures.
#include "ui/setup/ParameterTable.h"

#include <bit>
#include <cstring>

#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Pictures.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"
#include "platform/ui/windows/Windows.h"
#include "ui/setup/SetupText.h"

// Spreads one constant list of 32 parameters into arrays indexed by list row, by parameter number
// and by menu item, and derives the pop-up's items and the slot pictures from that same list.
// BuildParameterTable has to run before any lookup: until then gParameterItemRow is all zero,
// which reads as row 0 and not as "no parameter". Row order and number order differ (row 2 holds
// parameter 31), so code that has a parameter number reaches its entry through gParameterRow.
ParameterEntry gParameterTable[kParameterCount];
int32_t gParameterRow[kParameterCount];
int32_t gParameterMenuItem[kParameterCount];
int32_t gParameterItemRow[kParameterMenuItems + 1];
int16_t gParameterPictures[kParameterCount];

namespace {

// The number is both an array index and a bit position, so the rows must use each of 0..31 exactly
// once; a repeat would overwrite one parameter's maps and leave another's unset.
struct ParameterRow {
  const char* name;
  int32_t number;
  int16_t item;
  int16_t picture;
  const char* shortName;  // what the slot's picture shows
};

// In list-row order.
constexpr ParameterRow kRows[kParameterCount] = {
    {"Abs. rgn start", 0, 4, 1001, "AS"},   {"Rel. rgn start", 1, 5, 1000, "RS"},
    {"Rgn. SP offset", 31, 6, 1033, "SP"},  {"Region length", 2, 7, 1002, "RL"},
    {"Zone reset", 3, 8, 1003, "ZR"},       {"Output level", 4, 10, 1004, "LV"},
    {"Panning", 5, 11, 1005, "PN"},         {"Tuning", 6, 12, 1006, "TU"},
    {"Fuzz", 7, 13, 1007, "FZ"},            {"Envelope select", 8, 14, 1008, "EN"},
    {"Pattern select", 9, 16, 1009, "PS"},  {"Pattern parm. 1", 10, 17, 1022, "P1"},
    {"Pattern parm. 2", 11, 18, 1023, "P2"}, {"Pattern parm. 3", 12, 19, 1024, "P3"},
    {"Pattern parm. 4", 13, 20, 1025, "P4"}, {"Spiralness", 14, 22, 1010, "SL"},
    {"Play direction", 15, 23, 1011, "PD"}, {"Resonance", 16, 24, 1012, "RE"},
    {"Reso. Depth", 17, 25, 1013, "RD"},    {"Scrub", 18, 26, 1014, "SC"},
    {"Input level", 19, 28, 1015, "IL"},    {"Rec feedback", 20, 29, 1016, "FB"},
    {"Rec overdrive", 21, 30, 1017, "OD"},  {"Rec erase", 22, 31, 1018, "ER"},
    {"Rec threshold", 23, 32, 1019, "TH"},  {"Filter Freq.", 24, 34, 1020, "FF"},
    {"Filter Q", 25, 35, 1021, "FQ"},       {"Select Table", 26, 37, 1026, "ST"},
    {"Table Index", 27, 38, 1027, "TI"},    {"Table Value", 28, 39, 1028, "TV"},
    {"Table Length", 30, 40, 1029, "TL"},   {"Wave Mix", 29, 42, 1032, "WM"},
};

// Exactly the item numbers between 4 and 42 that kRows leaves out. An item in neither list would
// make BuildParameterMenu index gParameterTable with -1.
constexpr int16_t kDividerItems[] = {9, 15, 21, 27, 33, 36, 41};
constexpr int16_t kPictureSize = 16;

bool IsDivider(int16_t item) {
  for (int16_t d : kDividerItems)
    if (d == item) return true;
  return false;
}

// Appends in ascending order, because an item's position must equal the item number in kRows. The
// first string supplies items 1 to 3, so the loop starts at 4.
void BuildParameterMenu() {
  DeleteAllMenuItems(kParameterMenuId);
  AppendMenu(kParameterMenuId, "(Parameter;-;none");
  for (int16_t item = kNoParameterItem + 1; item <= kParameterMenuItems; ++item) {
    if (IsDivider(item)) {
      AppendMenu(kParameterMenuId, "-");
      continue;
    }
    AppendMenuItemText(kParameterMenuId, gParameterTable[gParameterItemRow[item]].name);
  }
}

}  // namespace

void BuildParameterTable() {
  // Items that no row claims, the title, "none" and the dividers, keep this -1.
  for (int32_t& row : gParameterItemRow) row = -1;
  for (int32_t row = 0; row < kParameterCount; ++row) {
    const ParameterRow& r = kRows[row];
    ParameterEntry& e = gParameterTable[row];
    std::memset(e.name, 0, sizeof e.name);
    std::strncpy(e.name, r.name, sizeof e.name - 1);
    e.number = r.number;
    // Shifted unsigned because parameter 31 needs the top bit; its mask is negative as an int32_t.
    e.mask = static_cast<int32_t>(1u << r.number);
    e.free = 1;
    gParameterRow[r.number] = row;
    gParameterMenuItem[r.number] = r.item;
    gParameterItemRow[r.item] = row;
    gParameterPictures[r.number] = r.picture;
  }
  // Comes last, since the menu takes its names through the rows filled above.
  BuildParameterMenu();
}

// Reads kRows directly, so it does not depend on BuildParameterTable. One scratch window serves
// for all the pictures, each erased and drawn over the one before.
bool RegisterParameterPictures() {
  WindowDefinition definition;
  definition.title = "";
  definition.content = MakeRect(0, 0, kPictureSize, kPictureSize);
  const WindowRef scratch = NewWindow(definition);
  if (scratch == kNoWindow) return false;
  const WindowRef previous = GetPort();
  SetPort(scratch);
  PenNormal();
  const Rect box = MakeRect(0, 0, kPictureSize, kPictureSize);
  for (const ParameterRow& r : kRows) {
    RGBBackColor(RGBColor{0xFFFF, 0xFFFF, 0xE000});
    RGBForeColor(RGBColor{0, 0, 0});
    EraseRect(box);
    FrameRect(box);
    DrawCentredText(r.shortName, box, kHelveticaFont, 8, kBoldFace);
    RegisterPictureFromPort(r.picture, scratch, box);
  }
  RGBBackColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
  // The earlier port is made current again before the window that was the port goes away.
  SetPort(previous);
  DisposeWindow(scratch);
  return true;
}

// The range test also guards the array index. Item 6 leads to row 2 and gives 31; divider 9 gives
// -1.
int32_t ParameterOfItem(int32_t item) {
  if (item <= kNoParameterItem || item > kParameterMenuItems) return -1;
  const int32_t row = gParameterItemRow[item];
  return row < 0 ? -1 : gParameterTable[row].number;
}

// Tested as unsigned so that the top bit counts like the others: 0x400 gives 10, 0x80000000 gives
// 31, 6 gives -1.
int32_t SingleBitOf(int32_t mask) {
  const auto bits = static_cast<uint32_t>(mask);
  return std::has_single_bit(bits) ? std::countr_zero(bits) : -1;
}
