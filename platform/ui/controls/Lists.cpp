// The list table: rows of text with selection flags, drawn inverted when selected, a scroll bar
// drawn by the program, and the click and type-select rules.
#include "platform/ui/controls/Lists.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/ProgramText.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/drawing/Text.h"
#include "platform/Clock.h"
#include "platform/ui/events/Events.h"

namespace {

// Keeps a fixed table of one-column text lists and draws, scrolls and selects in them. The
// functions that work on rows find the record through ListOf, and those that change it redraw with
// Draw, which does nothing while drawing is switched off. ListClick tracks the mouse in its own
// loop and hands presses in the scroll bar to TrackScrollBar. Selection is a flag in each row,
// while top row, last click and anchor are row numbers kept beside the rows.
constexpr int kMaxLists = 24;
constexpr int16_t kScrollBarWidth = 15;

struct ListRow {
  std::string text;
  bool selected = false;
};

struct ListRecord {
  bool used = false;
  ListDefinition definition;
  std::vector<ListRow> rows;
  int16_t top = 0;
  bool drawing = true;
  int16_t lastClick = -1;
  int16_t anchor = -1;
  uint32_t lastClickTick = 0;
  std::string typed;
  uint32_t lastTypeTick = 0;
};
ListRecord gLists[kMaxLists];

// A list whose window is gone counts as invalid here, though its slot stays taken until
// DisposeList.
ListRecord* ListOf(ListRef l) {
  if (l < 0 || l >= kMaxLists || !gLists[l].used) return nullptr;
  if (WindowRecordOf(gLists[l].definition.window) == nullptr) return nullptr;
  return &gLists[l];
}

int16_t Count(const ListRecord& list) { return static_cast<int16_t>(list.rows.size()); }

// Whole rows that fit, and at least 1 so that paging moves even in a very low view. A height of
// 100 with cells of 16 gives 6.
int16_t Visible(const ListRecord& list) {
  const int height = list.definition.view.bottom - list.definition.view.top;
  return static_cast<int16_t>(std::max(height / std::max<int>(list.definition.cellHeight, 1), 1));
}

// The largest top row that still fills every whole row of the view: 20 rows with 6 visible give
// 14. It is 0 when all rows fit.
int16_t MaxTop(const ListRecord& list) { return static_cast<int16_t>(std::max(Count(list) - Visible(list), 0)); }

Rect BarRect(const ListRecord& list) {
  const Rect& v = list.definition.view;
  return MakeRect(v.right, v.top, v.right + kScrollBarWidth, v.bottom);
}

// Rows outside the view get rectangles outside it. With view top 10, cell height 16 and top row 3,
// row 5 starts at 10 + 2 * 16 = 42.
Rect CellRect(const ListRecord& list, int16_t row) {
  const Rect& v = list.definition.view;
  const int top = v.top + (row - list.top) * list.definition.cellHeight;
  return MakeRect(v.left, top, v.right, top + list.definition.cellHeight);
}

void Draw(ListRecord& list) {
  if (!list.drawing) return;
  const WindowRef previous = GetPort();
  SetPort(list.definition.window);
  RgnHandle saved = NewRgn();
  GetClip(saved);
  const Rect& v = list.definition.view;
  ClipRect(v);
  EraseRect(v);
  FontInfo info;
  GetFontInfo(&info);
  // One row more than Visible, so a row cut by the bottom edge is drawn too; the clip trims it.
  for (int16_t row = list.top; row < Count(list) && row < list.top + Visible(list) + 1; ++row) {
    const Rect r = CellRect(list, row);
    // Sets the baseline so the text is centred in the cell: from 0 to 16 with ascent 9 and descent
    // 3 it is (16 + 6) / 2 = 11.
    MoveTo(static_cast<int16_t>(r.left + 4),
           static_cast<int16_t>((r.top + r.bottom + info.ascent - info.descent) / 2));
    DrawString(ProgramTextToUtf8(list.rows[static_cast<size_t>(row)].text));
    if (list.rows[static_cast<size_t>(row)].selected) InvertRect(r);
  }
  SetClip(saved);
  DisposeRgn(saved);
  // The bar lies right of the view, so it can only be drawn once the view's clip is gone.
  if (list.definition.scrollBar) {
    const Rect bar = BarRect(list);
    EraseRect(bar);
    FrameRect(bar);
    const int16_t maxTop = MaxTop(list);
    if (maxTop > 0) {
      const int track = bar.bottom - bar.top - 2 * kScrollBarWidth;
      // The thumb's top runs over the track less its own height. In a bar 100 high, track is 70;
      // with top 7 of 14 the offset is 15 + 55 * 7 / 14 = 42.
      const int thumbTop = bar.top + kScrollBarWidth + (track - kScrollBarWidth) * list.top / maxTop;
      FillRect(MakeRect(bar.left + 1, bar.top + kScrollBarWidth, bar.right - 1, bar.bottom - kScrollBarWidth),
               kLightGrayPattern);
      PaintRect(MakeRect(bar.left + 2, thumbTop, bar.right - 2, thumbTop + kScrollBarWidth));
    }
    MoveTo(bar.left, static_cast<int16_t>(bar.top + kScrollBarWidth));
    LineTo(static_cast<int16_t>(bar.right - 1), static_cast<int16_t>(bar.top + kScrollBarWidth));
    MoveTo(bar.left, static_cast<int16_t>(bar.bottom - kScrollBarWidth));
    LineTo(static_cast<int16_t>(bar.right - 1), static_cast<int16_t>(bar.bottom - kScrollBarWidth));
  }
  SetPort(previous);
}

// Takes an int so callers may pass values past either end, such as top - 1, and leave the limits
// to the clamp. An unchanged top draws nothing.
void ScrollTo(ListRecord& list, int row) {
  const auto top = static_cast<int16_t>(std::clamp(row, 0, static_cast<int>(MaxTop(list))));
  if (top == list.top) return;
  list.top = top;
  Draw(list);
}

// A row of -1 matches none and so clears the whole selection; the caller draws.
void SelectOnly(ListRecord& list, int16_t row) {
  for (size_t i = 0; i < list.rows.size(); ++i) list.rows[i].selected = static_cast<int16_t>(i) == row;
}

void SelectRange(ListRecord& list, int16_t a, int16_t b) {
  const int16_t from = std::min(a, b);
  const int16_t to = std::max(a, b);
  for (size_t i = 0; i < list.rows.size(); ++i) {
    const auto row = static_cast<int16_t>(i);
    list.rows[i].selected = row >= from && row <= to;
  }
}

// A click in the scroll bar: arrows step one row, the track a page, the thumb follows the pointer.
void TrackScrollBar(ListRecord& list, Point local) {
  const Rect bar = BarRect(list);
  // Here the thumb's height is already taken off, unlike in Draw, so this is the distance its top
  // can travel.
  const int track = bar.bottom - bar.top - 3 * kScrollBarWidth;
  const int16_t startTop = list.top;
  const int16_t startV = local.v;
  const bool upArrow = local.v < bar.top + kScrollBarWidth;
  const bool downArrow = local.v >= bar.bottom - kScrollBarWidth;
  const int thumbTop = bar.top + kScrollBarWidth + (MaxTop(list) > 0 ? track * list.top / MaxTop(list) : 0);
  const bool thumb = !upArrow && !downArrow && local.v >= thumbTop && local.v < thumbTop + kScrollBarWidth;
  auto step = [&] {
    if (upArrow) ScrollTo(list, list.top - 1);
    else if (downArrow) ScrollTo(list, list.top + 1);
    else if (!thumb) ScrollTo(list, list.top + (local.v < thumbTop ? -Visible(list) : Visible(list)));
  };
  // One step before the loop, so a short click moves the list even if the button is already up.
  if (!thumb) step();
  while (StillDown()) {
    Point p;
    GetMouse(&p);
    if (thumb && track > 0) {
      // Measured from the press and not from the last pass, so rounding does not add up. With 14
      // rows of scroll over 55 pixels, 10 pixels down give 140 / 55 = 2 rows.
      ScrollTo(list, startTop + (p.v - startV) * MaxTop(list) / track);
    } else if (!thumb) {
      step();
    }
  }
}

}  // namespace

ListRef NewList(const ListDefinition& definition) {
  // A positive cell height is required because the row arithmetic in ListClick divides by it.
  if (WindowRecordOf(definition.window) == nullptr || definition.cellHeight <= 0) return kNoList;
  for (int l = 0; l < kMaxLists; ++l) {
    if (gLists[l].used) continue;
    gLists[l] = ListRecord{};
    gLists[l].used = true;
    gLists[l].definition = definition;
    return static_cast<ListRef>(l);
  }
  return kNoList;
}

void DisposeList(ListRef l) {
  // Goes by the index alone and not through ListOf, so a slot can be freed after its window is
  // gone. Nothing is erased on screen.
  if (l >= 0 && l < kMaxLists) gLists[l] = ListRecord{};
}

int16_t AddListRows(ListRef l, int16_t count, int16_t row) {
  ListRecord* list = ListOf(l);
  if (list == nullptr || count <= 0 || Count(*list) + count > INT16_MAX) return -1;
  const auto at = static_cast<int16_t>(std::clamp<int>(row, 0, Count(*list)));
  list->rows.insert(list->rows.begin() + at, static_cast<size_t>(count), ListRow{});
  Draw(*list);
  return at;
}

void DeleteListRows(ListRef l, int16_t count, int16_t row) {
  ListRecord* list = ListOf(l);
  if (list == nullptr || count <= 0 || row < 0 || row >= Count(*list)) return;
  const int end = std::min<int>(row + count, Count(*list));
  list->rows.erase(list->rows.begin() + row, list->rows.begin() + end);
  // Fewer rows lower the largest top; without this the view could start past the last row.
  list->top = std::min(list->top, MaxTop(*list));
  if (list->lastClick >= Count(*list)) list->lastClick = -1;
  Draw(*list);
}

int16_t ListRowCount(ListRef l) {
  const ListRecord* list = ListOf(l);
  return list != nullptr ? Count(*list) : 0;
}

void SetListCellText(ListRef l, int16_t row, std::string_view text) {
  ListRecord* list = ListOf(l);
  if (list == nullptr || row < 0 || row >= Count(*list)) return;
  list->rows[static_cast<size_t>(row)].text = std::string(text);
  Draw(*list);
}

std::string ListCellText(ListRef l, int16_t row) {
  const ListRecord* list = ListOf(l);
  if (list == nullptr || row < 0 || row >= Count(*list)) return {};
  return list->rows[static_cast<size_t>(row)].text;
}

void SetListSelect(ListRef l, int16_t row, bool selected) {
  ListRecord* list = ListOf(l);
  if (list == nullptr || row < 0 || row >= Count(*list)) return;
  if (selected && !list->definition.several) SelectOnly(*list, -1);
  list->rows[static_cast<size_t>(row)].selected = selected;
  Draw(*list);
}

bool ListCellSelected(ListRef l, int16_t row) {
  const ListRecord* list = ListOf(l);
  return list != nullptr && row >= 0 && row < Count(*list) && list->rows[static_cast<size_t>(row)].selected;
}

// The search includes *row itself, so a caller that walks the selection must pass the found row
// plus 1. On false, *row is unchanged.
bool GetNextSelectedRow(ListRef l, int16_t* row) {
  const ListRecord* list = ListOf(l);
  if (list == nullptr || row == nullptr) return false;
  for (int16_t r = std::max<int16_t>(*row, 0); r < Count(*list); ++r) {
    if (!list->rows[static_cast<size_t>(r)].selected) continue;
    *row = r;
    return true;
  }
  return false;
}

void ListScrollTo(ListRef l, int16_t row) {
  if (ListRecord* list = ListOf(l)) ScrollTo(*list, row);
}

void ListAutoScroll(ListRef l) {
  ListRecord* list = ListOf(l);
  int16_t row = 0;
  if (list == nullptr || !GetNextSelectedRow(l, &row)) return;
  // Moves no further than needed. With 6 visible rows, row 20 below the view sets the top to 20 -
  // 6 + 1 = 15.
  if (row < list->top) ScrollTo(*list, row);
  else if (row >= list->top + Visible(*list)) ScrollTo(*list, row - Visible(*list) + 1);
}

int16_t ListTopRow(ListRef l) {
  const ListRecord* list = ListOf(l);
  return list != nullptr ? list->top : 0;
}

int16_t ListVisibleRows(ListRef l) {
  const ListRecord* list = ListOf(l);
  return list != nullptr ? Visible(*list) : 0;
}

Rect ListCellRect(ListRef l, int16_t row) {
  const ListRecord* list = ListOf(l);
  return list != nullptr ? CellRect(*list, row) : Rect{};
}

void SetListDrawing(ListRef l, bool on) {
  ListRecord* list = ListOf(l);
  if (list == nullptr || list->drawing == on) return;
  list->drawing = on;
  Draw(*list);
}

void DrawList(ListRef l) {
  if (ListRecord* list = ListOf(l)) Draw(*list);
}

bool ListClick(ListRef l, Point local, uint16_t modifiers, ListClickLoop loop) {
  ListRecord* list = ListOf(l);
  if (list == nullptr) return false;
  const WindowRef previous = GetPort();
  SetPort(list->definition.window);
  if (list->definition.scrollBar && PtInRect(local, BarRect(*list))) {
    TrackScrollBar(*list, local);
    SetPort(previous);
    return false;
  }
  const Rect& v = list->definition.view;
  auto rowAt = [&](Point p) {
    // Division rounds toward zero, so a point just above the view needs the extra -1: 5 pixels
    // above with cells of 16 gives 0 - 1, the row before the top.
    const int row = list->top + (p.v - v.top) / list->definition.cellHeight - (p.v < v.top ? 1 : 0);
    return static_cast<int16_t>(std::clamp(row, 0, std::max<int>(Count(*list) - 1, 0)));
  };
  // With no rows rowAt would still answer 0, so this must come before rows is indexed.
  if (Count(*list) == 0) {
    SetPort(previous);
    return false;
  }
  const int16_t row = rowAt(local);
  const bool several = list->definition.several;
  // Shift wins when Command is held too, and the anchor stays so that a later Shift-click starts
  // from the same row.
  const bool extend = several && (modifiers & kShiftKey) != 0 && list->anchor >= 0;
  const bool toggle = several && (modifiers & kCommandKey) != 0;
  // Must be worked out before lastClick is overwritten. The time runs from the end of the previous
  // click's tracking.
  const bool doubleClick = row == list->lastClick && TickCount() - list->lastClickTick <= GetDblTime();
  if (extend) {
    SelectRange(*list, list->anchor, row);
  } else if (toggle) {
    list->rows[static_cast<size_t>(row)].selected = !list->rows[static_cast<size_t>(row)].selected;
    list->anchor = row;
  } else {
    SelectOnly(*list, row);
    list->anchor = row;
  }
  list->lastClick = row;
  Draw(*list);
  while (StillDown()) {
    if (loop != nullptr && !loop()) break;
    Point p;
    GetMouse(&p);
    if (p.v < v.top) ScrollTo(*list, list->top - 1);
    if (p.v >= v.bottom) ScrollTo(*list, list->top + 1);
    const int16_t over = rowAt(p);
    // A Command press selects nothing more while dragging, though the list can still scroll.
    if (over == list->lastClick || toggle) continue;
    if (several) SelectRange(*list, list->anchor, over);
    else SelectOnly(*list, over);
    list->lastClick = over;
    Draw(*list);
  }
  list->lastClickTick = TickCount();
  SetPort(previous);
  return doubleClick;
}

int16_t ListLastClick(ListRef l) {
  const ListRecord* list = ListOf(l);
  return list != nullptr ? list->lastClick : -1;
}

void SetListLastClick(ListRef l, int16_t row) {
  ListRecord* list = ListOf(l);
  if (list == nullptr || row < 0 || row >= Count(*list)) return;
  list->lastClick = row;
  // Back-dated by one tick more than the double-click time, so ListClick's test fails even for an
  // immediate click.
  list->lastClickTick = TickCount() - GetDblTime() - 1;
}

bool ListTypeSelect(ListRef l, uint8_t c) {
  ListRecord* list = ListOf(l);
  if (list == nullptr || c < 0x20) return false;
  // Letters typed within twice the double-click time of each other make one prefix.
  if (TickCount() - list->lastTypeTick > 2 * GetDblTime()) list->typed.clear();
  list->lastTypeTick = TickCount();
  // The letter stays in the prefix even if no row matches, so further quick letters keep failing
  // until a pause clears it.
  list->typed += static_cast<char>(std::tolower(c));
  for (int16_t row = 0; row < Count(*list); ++row) {
    const std::string& text = list->rows[static_cast<size_t>(row)].text;
    if (text.size() < list->typed.size()) continue;
    bool match = true;
    for (size_t i = 0; i < list->typed.size() && match; ++i)
      match = std::tolower(static_cast<unsigned char>(text[i])) == static_cast<unsigned char>(list->typed[i]);
    if (!match) continue;
    SelectOnly(*list, row);
    list->anchor = row;
    Draw(*list);
    ListAutoScroll(l);
    return true;
  }
  return false;
}
