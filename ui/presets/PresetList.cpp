// The Presets window's panes, list, rows and its double click.
#include "ui/presets/PresetList.h"

#include <atomic>

#include "app/alerts/Alerts.h"
#include "app/environments/Environments.h"
#include "app/windows/WindowRegistry.h"
#include "data/libraries/Libraries.h"
#include "data/records/PresetDefaults.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"
#include "ui/presets/PresetSampleMode.h"
#include "ui/setup/DrawnPicture.h"
#include "ui/setup/PresetSelection.h"

// Shows the Preset slots as list rows, where the row index is the slot number, and turns clicks
// into a change of the current Preset. LayoutPresetList sets the text style on the panes, and
// FocusPresetList copies it to the port before the list is touched, so the layout has to come
// before CreatePresetList. A click goes from PresetListClick through ListClick to
// PresetListClickLoop. A double click or the menu command then creates a missing Preset if wanted,
// asks about unstored edits and makes the slot current.
ListRef gPresetList = kNoList;
int32_t gPresetListCell = 0;

namespace {

constexpr int16_t kPaneCount = 32;
constexpr int16_t kListTextSize = 10;
constexpr int16_t kPictureWidth = 336;
constexpr int16_t kPictureHeight = 180;
constexpr int16_t kCellHeight = 15;
constexpr int kEmptyPresetQuestion = 12;

// The frame drawn on this rectangle takes its outer pixel, so the cells start one further in, at
// 20, 39 instead of 19, 38.
const Rect kListArea = MakeRect(19, 38, 335, 160);
// The cells; the scroll bar lies to their right.
const Rect kListView = MakeRect(20, 39, 316, 160);

bool gArmed = false;

void DrawPresetPicture() {
  RGBBackColor(RGBColor{0xE000, 0xE000, 0xE000});
  EraseRect(MakeRect(0, 0, kPictureWidth, kPictureHeight));
  TextFont(kHelveticaFont);
  TextSize(10);
  TextFace(kBoldFace);
  const struct {
    int16_t h;
    const char* text;
  } heads[] = {{22, "Nr"}, {62, "Preset"}, {148, "Mode"}, {190, "Sample File"}};
  for (const auto& head : heads) {
    MoveTo(head.h, 32);
    DrawString(head.text);
  }
  // The grey is needed only for the first erase. White clears the list area and stays as the
  // port's background.
  RGBBackColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
  EraseRect(kListArea);
  FrameRect(kListArea);
  TextFace(0);
}

// Also false while there is no list, so the row functions built on it do nothing before
// CreatePresetList.
bool InList(int32_t row) { return gPresetList != kNoList && row >= 0 && row < ListRowCount(gPresetList); }

// A row rewritten in window 8's port.
void PutRow(int32_t slot, std::string_view row) {
  if (!InList(slot)) return;
  const WindowRef previous = FocusPresetList();
  SetListCellText(gPresetList, static_cast<int16_t>(slot), row);
  SetPort(previous);
}

// An empty slot asked to become current: question 12; "Create" makes its Preset and writes
// its row as `writer` does. False when the slot stays empty (the row is deselected).
bool CreateAskedFor(int32_t r, PresetRowWriter writer) {
  if (gPresets[r] != nullptr) return true;
  // NewPresetRecord runs only after a yes, and its failure is treated like a no: the row is
  // deselected and the caller stops.
  if (!QuestionByCode(kEmptyPresetQuestion) || !NewPresetRecord(r)) {
    DeselectPresetRow(r);
    return false;
  }
  WritePresetRow(r, writer);
  return true;
}

}  // namespace

bool LayoutPresetList() {
  if (!AllocateWindowPanes(kPresetsWindow)) return false;
  for (int16_t n = 0; n < kPaneCount; ++n) {
    Pane* p = PaneOf(kPresetsWindow, n);
    if (p == nullptr) continue;
    p->state = kPaneNormal;
    p->value = 0;
    p->stringTable = nullptr;
    // FocusPresetList reads size, font and face back from the list pane, so a change here changes
    // the text of the rows.
    p->textSize = kListTextSize;
    p->font = kMonacoFont;
    p->face = kCondenseFace;
  }
  Pane* list = PaneOf(kPresetsWindow, kPresetListPane);
  if (list == nullptr) return false;
  list->area = NewRgn();
  RectRgn(list->area, kListArea);
  RegisterDrawnPicture(gWindows[kPresetsWindow].pictId, kPictureWidth, kPictureHeight, DrawPresetPicture);
  return true;
}

WindowRef FocusPresetList() {
  const WindowRef previous = GetPort();
  SetPort(gWindows[kPresetsWindow].window);
  if (const Pane* p = PaneOf(kPresetsWindow, kPresetListPane)) {
    TextFont(p->font);
    TextSize(p->textSize);
    TextFace(p->face);
  }
  return previous;
}

void CreatePresetList() {
  const WindowRef previous = FocusPresetList();
  ListDefinition definition;
  definition.window = gWindows[kPresetsWindow].window;
  definition.view = kListView;
  definition.cellHeight = kCellHeight;
  // A start-up after another in the same process (tests) makes the windows anew.
  if (gPresetList != kNoList) DisposeList(gPresetList);
  gPresetList = NewList(definition);
  gArmed = false;
  gPresetListCell = 0;
  // Drawing is off while the 128 rows are added and filled, and comes back once row 0 is selected.
  SetListDrawing(gPresetList, false);
  AddListRows(gPresetList, kMaxPresets, 0);
  SetListCellText(gPresetList, 0, PresetRow(gPresets[0], 0, PresetRowWriter::ListCreation));
  // These rows are written as empty without a look at gPresets; a Preset stored in one of them
  // shows only after its row is written again.
  for (int32_t slot = 1; slot < kMaxPresets; ++slot)
    SetListCellText(gPresetList, static_cast<int16_t>(slot), PresetRow(nullptr, slot));
  SetListSelect(gPresetList, 0, true);
  SetListDrawing(gPresetList, true);
  SetPort(previous);
}

void DrawPresetList(RgnHandle) {
  const WindowRef previous = FocusPresetList();
  DrawList(gPresetList);
  SetPort(previous);
}

// True lets the tracking go on and false ends it. The second call disarms the loop, so the next
// click starts again with the arming call.
bool PresetListClickLoop() {
  if (!gArmed) {
    gArmed = true;
    return true;
  }
  gClickedPresetRow = ListLastClick(gPresetList);
  SetPresetSampleMode(gClickedPresetRow);
  gArmed = false;
  return false;
}

void PresetListClick() {
  const WindowRef previous = FocusPresetList();
  Point local = gClickPoint;
  // The conversion uses the current port, so it has to follow FocusPresetList.
  GlobalToLocal(&local);
  ListClick(gPresetList, local, static_cast<uint16_t>(gMouseDownModifiers), PresetListClickLoop);
  SetPort(previous);
  // A click in the scroll bar only scrolls: a quick second one is no double click on a row.
  if (!PtInRect(local, kListView)) return;
  const int32_t r = ListLastClick(gPresetList);
  if (r < 0 || r >= kMaxPresets) return;
  // Kept for single clicks too, because SelectPresetAtClick later acts on this row.
  gPresetListCell = r;
  if (gDoubleClick == 0) return;
  if (!CreateAskedFor(r, PresetRowWriter::DoubleClickNew)) return;
  // A double click on the current Preset stops here and keeps its unstored edits, whereas
  // SelectPresetAtClick loads the stored copy again.
  if (r == gCurrentPresetNumber.load(std::memory_order_acquire)) return;
  // The question has to come first, since MakePresetCurrent replaces the working copy and the
  // edits in it.
  AskToStoreWorkingCopy();
  MakePresetCurrent(r);
  // Read after the change, so this is the environment of the newly current Preset.
  SelectEnvironmentIfValid(gCurrentPreset.environment);
}

void WritePresetRow(int32_t slot, PresetRowWriter writer) {
  // Protects the gPresets[slot] read below, which happens before PutRow makes its own test against
  // the list.
  if (slot < 0 || slot >= kMaxPresets) return;
  PutRow(slot, PresetRow(gPresets[slot], slot, writer));
}

void SetPresetListRow(int32_t slot, std::string_view row) { PutRow(slot, row); }

void SetPresetListRows(std::span<const std::string> rows, int selected) {
  if (gPresetList == kNoList) return;
  const WindowRef previous = FocusPresetList();
  SetListDrawing(gPresetList, false);
  // Texts beyond the last row are ignored, and with fewer texts than rows the remaining rows keep
  // what they show.
  for (size_t i = 0; i < rows.size() && InList(static_cast<int32_t>(i)); ++i)
    SetListCellText(gPresetList, static_cast<int16_t>(i), rows[i]);
  // SelectPresetRow saves and sets the port itself, so it is given back first. Drawing stays off
  // until the selection is done too.
  SetPort(previous);
  SelectPresetRow(selected);
  SetListDrawing(gPresetList, true);
}

void SelectPresetRow(int32_t row) {
  if (!InList(row)) return;
  const WindowRef previous = FocusPresetList();
  for (int16_t r = 0; r < ListRowCount(gPresetList); ++r)
    if (r != row && ListCellSelected(gPresetList, r)) SetListSelect(gPresetList, r, false);
  SetListSelect(gPresetList, static_cast<int16_t>(row), true);
  ListAutoScroll(gPresetList);
  SetPort(previous);
}

void DeselectPresetRow(int32_t row) {
  if (!InList(row)) return;
  const WindowRef previous = FocusPresetList();
  SetListSelect(gPresetList, static_cast<int16_t>(row), false);
  SetPort(previous);
}

int32_t SelectedPresetRow() {
  // The search starts from row 0, so with several rows selected the first one is returned.
  int16_t row = 0;
  return gPresetList != kNoList && GetNextSelectedRow(gPresetList, &row) ? row : -1;
}

std::vector<std::string> PresetListRows() {
  std::vector<std::string> rows;
  for (int16_t r = 0; gPresetList != kNoList && r < ListRowCount(gPresetList); ++r)
    rows.push_back(ListCellText(gPresetList, r));
  return rows;
}

void SelectPresetAtClick() {
  const int32_t r = gPresetListCell;
  if (r < 0 || r >= kMaxPresets) return;
  if (!CreateAskedFor(r, PresetRowWriter::Renewed)) return;
  // Read before MakePresetCurrent, because afterwards the current number no longer tells a reload
  // from a real change.
  const bool reload = r == gCurrentPresetNumber.load(std::memory_order_acquire);
  AskToStoreWorkingCopy();
  MakePresetCurrent(r);
  // The same number again: the periodic task still shows the stored copy anew.
  if (reload) gShownPresetNumber.fetch_add(1, std::memory_order_acq_rel);
}
