// The list window operations every kind shares.
#include "ui/libraries/ListWindow.h"

#include <algorithm>
#include <cstring>

#include "app/alerts/Alerts.h"
#include "app/InitWindows.h"
#include "app/drags/DragTrackers.h"
#include "app/drags/DragCursors.h"
#include "app/windows/Panes.h"
#include "app/windows/WindowActions.h"
#include "data/codecs/MacRoman.h"
#include "data/libraries/LibraryReferences.h"
#include "data/records/Memory.h"
#include "data/setup/SetupChanged.h"
#include "engine/voices/RetiredRecords.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/ProgramText.h"
#include "platform/ui/services/SystemServices.h"
#include "ui/libraries/ListWindowParts.h"
#include "ui/setup/ControllerRouting.h"

namespace {

// Runs a library's list window from a ListWindowKind, whose data pointers and callbacks supply
// what differs between libraries; optional callbacks are tested for null and have a default. New,
// Paste and Duplicate prepare a record completely, then AddRecord publishes it under the engine
// lock and adds its row. Cut takes the record out of its slot and renumbers references in one hold
// of that lock, and only afterwards disposes of the record and updates rows, editor and menu. The
// selected row, the edited item and the clipboard live in state the kind points to, so each must
// be kept in step with the list here.
constexpr int kLastItemAlert = 81;
constexpr size_t kNameField = 16;
constexpr size_t kShownNameLength = 15;
// 14 characters and the added asterisk make 15, which leaves one byte of the 16-byte name field
// for a terminator.
constexpr size_t kCopyNameLength = 14;
constexpr int16_t kPasteBeep = 2;

ListRef ListOf(const ListWindowKind& kind) { return kind.state->list; }

// The guard for every index from the list or a caller: it rejects negative indices, those at or
// past the count or the maximum, and empty slots.
bool InLibrary(const ListWindowKind& kind, int32_t index) {
  return index >= 0 && index < *kind.count && index < kind.maximum && kind.record(index) != nullptr;
}

std::string ShownName(void* record, const ListWindowKind& kind) {
  return std::string(BoundedField(kind.name(record), kNameField).substr(0, kShownNameLength));
}

std::string RowText(const ListWindowKind& kind, int32_t index, bool used) {
  if (kind.rowText != nullptr) return kind.rowText(index, used);
  // 0xA5 is the bullet in Mac Roman. Both prefixes are two characters long, so a row's name starts
  // at the same position whether or not it is used.
  return (used ? "\xa5 " : "  ") + ShownName(kind.record(index), kind);
}

// Callers keep the result and hand it to SetPort when they finish, on early returns too.
WindowRef ListPort(const ListWindowKind& kind) { return UseListPort(kind.window, kListPane); }

// A zero imageSize means that the image is the record's own bytes. A kind without takeImage must
// not give a different size, as ImageOf then copies recordSize bytes and Paste would refuse them.
size_t ImageSize(const ListWindowKind& kind) { return kind.imageSize != 0 ? kind.imageSize : kind.recordSize; }

void* NewRecord(const ListWindowKind& kind) {
  return kind.allocate != nullptr ? kind.allocate() : AllocClear(kind.recordSize);
}

// The image of item `index`, as the clipboard holds it.
std::vector<unsigned char> ImageOf(const ListWindowKind& kind, int32_t index) {
  // The record is not checked for null; callers test the index with InLibrary first.
  const auto* bytes = static_cast<const unsigned char*>(kind.record(index));
  if (kind.takeImage == nullptr) return std::vector<unsigned char>(bytes, bytes + kind.recordSize);
  std::vector<unsigned char> image(ImageSize(kind));
  kind.takeImage(bytes, image.data());
  return image;
}

// Moves the highlight and the kind's selected index together. The list's port has to be current.
void SelectRow(const ListWindowKind& kind, int32_t row) {
  SelectOnlyRow(ListOf(kind), row);
  *kind.selected = row;
}

void AppendAllNames(const ListWindowKind& kind) {
  if (!kind.hasMenu) return;
  for (int32_t i = 0; i < *kind.count; ++i)
    if (kind.record(i) != nullptr) AppendLibraryMenuItem(kind.menu, ListWindowMenuName(kind, i));
}

// Adds `record` as the new last item: the slot under the lock, the row and the selection.
int32_t AddRecord(const ListWindowKind& kind, void* record) {
  const int32_t index = *kind.count;
  {
    // The record must be finished before this point, because the engine can reach it once the lock
    // is released.
    const EngineLockHold hold;
    kind.putRecord(index, record);
    ++*kind.count;
  }
  const WindowRef previous = ListPort(kind);
  const ListRef l = ListOf(kind);
  const int16_t row = AddListRows(l, 1, static_cast<int16_t>(index));
  // Needs the raised count: before it, InLibrary would reject the index and the row text would be
  // empty.
  SetListCellText(l, row, ListWindowRowText(kind, index));
  SelectRow(kind, index);
  SetPort(previous);
  gSetupChanged = 1;
  return index;
}

void AppendName(const ListWindowKind& kind, int32_t index) {
  if (kind.hasMenu) AppendLibraryMenuItem(kind.menu, ListWindowMenuName(kind, index));
}

// Paste and Duplicate: a new item made from `image`.
void AddCopy(const ListWindowKind& kind, const unsigned char* image) {
  if (*kind.count >= kind.maximum) {
    NoteAlertByCode(kind.fullAlert);
    return;
  }
  // makeCopy both allocates and fills the record; without it a cleared record is filled from the
  // image by putImage or a plain byte copy.
  void* record = kind.makeCopy != nullptr ? kind.makeCopy(image) : NewRecord(kind);
  if (record == nullptr) return;
  if (kind.makeCopy == nullptr) {
    if (kind.putImage != nullptr) kind.putImage(record, image);
    else std::memcpy(record, image, kind.recordSize);
  }
  char* name = kind.name(record);
  const std::string copyName = CopyName(name);
  SetField(name, kNameField, copyName);
  // Done before AddRecord, so the engine does not meet a copy whose derived values or links still
  // come from the image.
  if (kind.relinkCopy != nullptr) kind.relinkCopy(record);
  const int32_t index = AddRecord(kind, record);
  *kind.edited = index;
  kind.showAdded(index, false);
  AppendName(kind, index);
}

// A new item with the new-item values; `show` shows it (the kind may rename it) before its
// menu item is added. Its index, or -1.
int32_t AddNew(const ListWindowKind& kind, bool show) {
  if (*kind.count >= kind.maximum) {
    NoteAlertByCode(kind.fullAlert);
    return -1;
  }
  void* record = NewRecord(kind);
  if (record == nullptr) return -1;
  const int32_t index = *kind.count;
  // `index` is the count before the addition, which is the slot that AddRecord will use.
  kind.fillNew(record, index);
  *kind.edited = index;
  AddRecord(kind, record);
  if (show) kind.showAdded(index, true);
  AppendName(kind, index);
  return index;
}

void TakeIntoClipboard(const ListWindowKind& kind, int32_t index) {
  ListWindowState& s = *kind.state;
  // The clipboard holds its own bytes, so it stays usable after the item is cut or edited.
  s.clipboard = ImageOf(kind, index);
  s.clipboardValid = true;
}

}  // namespace

bool LayoutListWindow(const ListWindowKind& kind) {
  return LayoutListPanes(kind.window, kListNewPane, kListPane, kListTitlePane, kind.picture);
}

void CreateListWindowList(const ListWindowKind& kind) {
  MakeListWindowList(*kind.state, kind.window, kListPane);
  LibraryReferenceSlot& slot = gLibraryReferences.slots[KindInfo(kind.library).referenceSlot];
  // The title is read from this reference slot, so a library shows its untitled name until another
  // name is stored there.
  slot.reply.file.name = KindInfo(kind.library).untitled;
}

void DrawListWindow(const ListWindowKind& kind) {
  DrawTitleAndList(kind.window, kListTitlePane, kListPane, ListOf(kind), Utf8ToProgramText(ListWindowTitle(kind)));
}

bool ListWindowClickLoop(const ListWindowKind& kind) {
  ListWindowState& s = *kind.state;
  return ListClickLoopStep(s, InLibrary(kind, ListLastClick(s.list)), true, kind.tracker);
}

void ListWindowClick(const ListWindowKind& kind) {
  // Read before ListClick tracks the mouse, so that a drop is told whether voices sounded when the
  // button went down.
  const bool voicesSounded = AnyVoiceSounds();
  const WindowRef previous = ListPort(kind);
  // Converts the global click point in place, relative to the current port, so the list's port
  // must be set first.
  GlobalToLocal(&gClickPoint);
  const ListRef l = ListOf(kind);
  // A click below the last row keeps the selection and opens nothing.
  if (ClickBelowLastRow(l, gClickPoint)) {
    if (InLibrary(kind, *kind.selected)) SelectRow(kind, *kind.selected);
    SetPort(previous);
    return;
  }
  const bool doubleClick = ListClick(l, gClickPoint, static_cast<uint16_t>(gMouseDownModifiers), kind.clickLoop);
  const int32_t row = ListLastClick(l);
  if (!InLibrary(kind, row)) {
    if (InLibrary(kind, *kind.selected)) SelectRow(kind, *kind.selected);
    SetPort(previous);
    return;
  }
  *kind.selected = row;
  if (kind.click != nullptr) {
    kind.click(row, doubleClick);
  } else if (doubleClick) {
    *kind.edited = row;
    ShowWindowInFront(kind.editor);
    InvalWindow(gWindows[kind.editor].window);
  } else if (gDropWindow >= 0) {
    // Reached when the drag tracker left a drop window, and the click was neither a double click
    // nor handled by the kind's own click function.
    kind.drop(row, voicesSounded);
  }
  // Cleared so that a later plain click is not taken for another drop.
  gDropWindow = -1;
  gDropPane = -1;
  InitCursor();
  SetPort(previous);
}

void ListWindowNew(const ListWindowKind& kind) { AddNew(kind, true); }

int32_t ListWindowAdd(const ListWindowKind& kind) { return AddNew(kind, false); }

void ListWindowCut(const ListWindowKind& kind) {
  const int32_t index = *kind.selected;
  const int32_t count = *kind.count;
  if (!InLibrary(kind, index)) return;
  if (count <= 1) {
    NoteAlertByCode(kLastItemAlert);
    return;
  }
  // Asked before anything changes, so a refusal leaves the clipboard, the menu and the library as
  // they were.
  if (kind.mayCut != nullptr && !kind.mayCut(index)) return;
  // Kept now, since the shift below overwrites the slot.
  void* record = kind.record(index);
  TakeIntoClipboard(kind, index);
  // Removes the names by the old count; they are added again at the end, when the order and names
  // are final.
  if (kind.hasMenu) DeleteLibraryMenuItems(kind.menu, count);
  {
    const EngineLockHold hold;
    // With 5 items and index 1 cut, slots 2, 3 and 4 move to 1, 2 and 3, slot 4 is emptied and the
    // count becomes 4.
    for (int32_t i = index; i + 1 < count; ++i) kind.putRecord(i, kind.record(i + 1));
    kind.putRecord(count - 1, nullptr);
    --*kind.count;
    // Stays in the same hold, so the engine does not see moved slots with references that still
    // use the old numbering.
    kind.renumberHeld(index);
  }
  // The record is given up only after the slots and the kind's references have been updated.
  if (kind.freeCut != nullptr)
    kind.freeCut(record);
  else
    RetireRecord(record, kind.recordSize);
  ++*kind.changes;
  gSetupChanged = 1;
  const WindowRef previous = ListPort(kind);
  const ListRef l = ListOf(kind);
  DeleteListRows(l, 1, static_cast<int16_t>(index));
  // The renumbering may have moved uses onto other items (zones given the Envelope before).
  for (int32_t i = 0; i < *kind.count && i < ListRowCount(l); ++i)
    SetListCellText(l, static_cast<int16_t>(i), ListWindowRowText(kind, i));
  // Selects the row before the cut one, or the last row when the first was cut: cutting index 3
  // selects 2, and cutting index 0 of 5 selects 3.
  SelectRow(kind, index == 0 ? *kind.count - 1 : index - 1);
  SetPort(previous);
  *kind.edited = *kind.selected;
  kind.showCut(index);
  AppendAllNames(kind);
}

void ListWindowCopy(const ListWindowKind& kind) {
  if (InLibrary(kind, *kind.selected)) TakeIntoClipboard(kind, *kind.selected);
}

void ListWindowPaste(const ListWindowKind& kind) {
  const ListWindowState& s = *kind.state;
  // The size test keeps the copy from reading past the end of a clipboard that does not match this
  // kind's image.
  if (!s.clipboardValid || s.clipboard.size() != ImageSize(kind)) {
    SysBeep(kPasteBeep);
    return;
  }
  AddCopy(kind, s.clipboard.data());
}

void ListWindowDuplicate(const ListWindowKind& kind) {
  if (!InLibrary(kind, *kind.selected)) return;
  // The image is local, so duplicating leaves the clipboard alone.
  const std::vector<unsigned char> image = ImageOf(kind, *kind.selected);
  AddCopy(kind, image.data());
}

std::string ListWindowMenuName(const ListWindowKind& kind, int32_t index) {
  if (!InLibrary(kind, index)) return "";
  return kind.menuName != nullptr ? kind.menuName(index) : ShownName(kind.record(index), kind);
}

std::string ListWindowRowText(const ListWindowKind& kind, int32_t index) {
  if (!InLibrary(kind, index)) return "";
  return RowText(kind, index, kind.isUsed(index));
}

// The caller decides the bullet through `used`; the kind's own test is not run here.
void SetListWindowRow(const ListWindowKind& kind, int32_t index, bool used) {
  const ListRef l = ListOf(kind);
  if (!InLibrary(kind, index) || index >= ListRowCount(l)) return;
  const WindowRef previous = ListPort(kind);
  SetListCellText(l, static_cast<int16_t>(index), RowText(kind, index, used));
  SetPort(previous);
}

void SelectListWindowRow(const ListWindowKind& kind, int32_t index) {
  if (!InLibrary(kind, index)) return;
  const WindowRef previous = ListPort(kind);
  SelectRow(kind, index);
  SetPort(previous);
}

void RebuildListWindowRows(const ListWindowKind& kind) {
  // A library can be read before its window's list is made; there are no rows to rebuild then.
  const ListRef l = ListOf(kind);
  if (l == kNoList) return;
  const WindowRef previous = ListPort(kind);
  // Drawing is off while the rows are replaced, so the intermediate states are not shown.
  SetListDrawing(l, false);
  DeleteListRows(l, ListRowCount(l), 0);
  const int32_t count = std::min(*kind.count, kind.maximum);
  AddListRows(l, static_cast<int16_t>(count), 0);
  for (int32_t i = 0; i < count; ++i) SetListCellText(l, static_cast<int16_t>(i), ListWindowRowText(kind, i));
  if (count > 0) SelectRow(kind, 0);
  SetListDrawing(l, true);
  SetPort(previous);
}

std::string ListWindowTitle(const ListWindowKind& kind) {
  return gLibraryReferences.slots[KindInfo(kind.library).referenceSlot].reply.file.name;
}

void RedrawListWindowTitle(const ListWindowKind& kind) {
  const Pane* p = PaneOf(kind.window, kListTitlePane);
  if (p == nullptr || p->area == nullptr || gWindows[kind.window].open == 0) return;
  const WindowRef previous = GetPort();
  SetPort(gWindows[kind.window].window);
  // InvalRgn works on the current port, hence the switch to the window around it.
  InvalRgn(p->area);
  SetPort(previous);
}

std::vector<std::string> ListWindowRows(const ListWindowKind& kind) { return ListRowTexts(ListOf(kind)); }

std::string CopyName(const char* name) {
  // "Pad" gives "Pad*". The 15-character "ABCDEFGHIJKLMNO" gives "ABCDEFGHIJKLMN*", and copying
  // that gives the same name again, so names need not be unique.
  return std::string(BoundedField(name, kNameField).substr(0, kCopyNameLength)) + "*";
}
