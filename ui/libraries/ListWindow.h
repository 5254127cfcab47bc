// The one implementation of the library list windows: a New button, a one-column list of the
// items' names with their in-use bullets and, under it, the title of the library's file. A kind
// (Controllers, Envelopes, ...) describes its window, library, records, rows and rules in a
// ListWindowKind; these routines do the rest. Main thread, every function.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/windows/WindowRegistry.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/LibraryKinds.h"
#include "platform/ui/controls/Lists.h"
#include "platform/ui/events/OutlineDrag.h"

// The panes every list window has: the New button, the list and the title.
constexpr int16_t kListNewPane = 1;
constexpr int16_t kListPane = 2;
constexpr int16_t kListTitlePane = 3;

// What a kind's window keeps between calls.
struct ListWindowState {
  ListRef list = kNoList;
  // The click loop's arm flag: 0 at start, set by the first call of any click, cleared only
  // when a drag starts.
  bool armed = false;
  // One record image, valid after the first Cut or Copy; never cleared.
  bool clipboardValid = false;
  std::vector<unsigned char> clipboard;
};

struct ListWindowKind {
  WindowNumber window;
  WindowNumber editor;      // the window a double click brings to the front
  LibraryKind library;      // the title's reference slot and first title
  int16_t picture;          // the window's background picture id
  int32_t maximum;
  int fullAlert;
  bool hasMenu;
  LibraryMenu menu;
  size_t recordSize;        // bytes of one record, as AllocClear makes it
  ListWindowState* state;
  int32_t* selected;        // the selected row, which Cut, Copy and Duplicate act on
  int32_t* edited;          // the item the kind's editor shows
  uint32_t* changes;        // the library's change counter, advanced by every Cut
  ListClickLoop clickLoop;  // the kind's documented click loop (ListWindowClickLoop on this kind)
  DragActionProc tracker;   // the drop tracker of a dragged row
  // The library: its count, a record, a slot written (under gEngineLock) and a record's name.
  int32_t* count;
  void* (*record)(int32_t index);
  void (*putRecord)(int32_t index, void* record);
  char* (*name)(void* record);  // the 16-byte name field
  // The text of item `index` in the kind's menu; null: its name, cut to 15 characters.
  std::string (*menuName)(int32_t index);
  // The bullet of row `index`.
  bool (*isUsed)(int32_t index);
  // New: fills the zeroed record that becomes item `index`.
  void (*fillNew)(void* record, int32_t index);
  // Paste and Duplicate: the copied record gets what may not be shared (an id) and every
  // pointer fetched again from its stored number. Before the record joins the library; null:
  // nothing to do.
  void (*relinkCopy)(void* record);
  // Cut: whether item `index` may go (its alerts and questions are asked here); null: always.
  bool (*mayCut)(int32_t index);
  // Cut, in the hold of gEngineLock after the slots moved down: every reference to the items
  // renumbered (`index` was cut).
  void (*renumberHeld)(int32_t index);
  // After New (`made`), Paste or Duplicate added item `index` (before its menu item is
  // appended), and after a Cut of `index` (before the menu items are appended again): the
  // kind's other tables, editor and windows.
  void (*showAdded)(int32_t index, bool made);
  void (*showCut)(int32_t index);
  // A single click that ended a drag on gDropWindow/gDropPane; `voicesSounded` as the click began.
  void (*drop)(int32_t row, bool voicesSounded);
  // Cut: lets the record go itself (at once, for records no engine thread reads, or with the
  // blocks it owns through the retire list); null hands it to the retire list, which frees it
  // once no voice reaches it.
  void (*freeCut)(void* record) = nullptr;
  // Optional members; null keeps the shared behaviour.
  // The text of row `index` with or without its bullet; null: the bullet or two blanks, then
  // the name.
  std::string (*rowText)(int32_t index, bool used) = nullptr;
  // A click on row `row` once it is the selected one: the kind's own double click and drop,
  // in place of the editor brought to the front and `drop` after a drag onto a target.
  void (*click)(int32_t row, bool doubleClick) = nullptr;
  // Records that own blocks (a Table's values, a Pattern's element chain): New, Paste and
  // Duplicate make the record with its blocks (null after the memory alert), and the clipboard
  // holds an image of `imageSize` bytes taken from a record. The image is put into a new record
  // (`putImage`), or `makeCopy` makes a record with blocks of its own from it (null, after its
  // alert and with nothing kept, when memory ran out). Null and 0: AllocClear of recordSize, the
  // record's own bytes.
  void* (*allocate)() = nullptr;
  size_t imageSize = 0;
  void (*takeImage)(const void* record, unsigned char* image) = nullptr;
  void (*putImage)(void* record, const unsigned char* image) = nullptr;
  void* (*makeCopy)(const unsigned char* image) = nullptr;
};

// Layout: the window's 16 panes with their three areas and styles, and its picture. False when
// an allocation failed.
bool LayoutListWindow(const ListWindowKind& kind);
// Start-up: the empty list, its click loop, and the first title in the library's reference slot.
void CreateListWindowList(const ListWindowKind& kind);
// The draw callback: the title, then the list.
void DrawListWindow(const ListWindowKind& kind);
// The click loop's step (see the kind's clickLoop).
bool ListWindowClickLoop(const ListWindowKind& kind);
// Pane 2: select, double click to the editor, drag out and drop.
void ListWindowClick(const ListWindowKind& kind);
// Pane 1, and the pop-ups' new item.
void ListWindowNew(const ListWindowKind& kind);
// A new item with the new-item values as the last one, its row selected and its menu item
// added, made the edited one but not shown: its index, or -1 after the full library's alert or
// a failed allocation.
int32_t ListWindowAdd(const ListWindowKind& kind);
void ListWindowCut(const ListWindowKind& kind);
void ListWindowCopy(const ListWindowKind& kind);
void ListWindowPaste(const ListWindowKind& kind);
void ListWindowDuplicate(const ListWindowKind& kind);

// The menu text of item `index` (see menuName); "" outside the library.
std::string ListWindowMenuName(const ListWindowKind& kind, int32_t index);
// The row text of item `index` with its bullet; "" outside the library.
std::string ListWindowRowText(const ListWindowKind& kind, int32_t index);
// Rewrites row `index`'s text with the given bullet; a row outside the list does nothing.
void SetListWindowRow(const ListWindowKind& kind, int32_t index, bool used);
// Row `index` selected alone, scrolled into view and made the selected item.
void SelectListWindowRow(const ListWindowKind& kind, int32_t index);
// Every row made again from the library with its bullet, row 0 selected (a library load).
void RebuildListWindowRows(const ListWindowKind& kind);
// The title: the name of the library's file as its reference slot holds it (UTF-8).
std::string ListWindowTitle(const ListWindowKind& kind);
// Invalidates the title pane (the library's file name changed).
void RedrawListWindowTitle(const ListWindowKind& kind);
// The rows' texts (tests and the in-process checks).
std::vector<std::string> ListWindowRows(const ListWindowKind& kind);

// The name of a pasted or duplicated copy: `name` cut to 14 characters with "*" after it, so
// that it fits a 16-byte name field with its terminator.
std::string CopyName(const char* name);
