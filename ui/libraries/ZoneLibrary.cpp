// The Zone Library's kind: its records, rows, rules and entry points.
#include "ui/libraries/ZoneLibrary.h"

#include <atomic>

#include "app/drags/DragCursors.h"
#include "app/windows/WindowActions.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/ZoneImageRelink.h"
#include "data/libraries/ZoneRows.h"
#include "data/records/ZoneDefaults.h"
#include "data/records/ZoneRecord.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/windows/Windows.h"
#include "ui/libraries/ZoneCut.h"
#include "ui/libraries/ZoneLibraryDrag.h"
#include "ui/setup/KeyHint.h"
#include "ui/setup/PresetPanes.h"
#include "ui/setup/SetupViews.h"
#include "ui/setup/SetupWindowState.h"

int32_t gSelectedZoneRow = 0;

namespace {

constexpr int16_t kPicture = 135;
constexpr int kFullAlert = 26;
constexpr int32_t kFirstShownKey = 36;

ListWindowState gZoneList;
// The zone the shared steps make the edited one; the kind hands it on to gZoneToEdit, which
// the audio thread may also write.
int32_t gListEditedZone = 0;
// The record a Cut takes out, between its question and its hold of gEngineLock.
const ZoneRecord* gCutZone = nullptr;

ZoneRecord* ZoneAt(int32_t i) { return i >= 0 && i < kMaxZones ? gZones[i] : nullptr; }
void* RecordAt(int32_t i) { return ZoneAt(i); }
void PutRecord(int32_t i, void* r) {
  if (i >= 0 && i < kMaxZones) gZones[i] = static_cast<ZoneRecord*>(r);
}
char* NameOf(void* r) { return static_cast<ZoneRecord*>(r)->name; }
bool Used(int32_t i) { return ZoneAt(i) != nullptr && ZoneAt(i)->usedInPreset != 0; }
std::string RowText(int32_t i, bool used) { return ZoneLibraryRow(*ZoneAt(i), used); }

// What another window makes of the next new zone; null for the New button's plain zone.
void (*gNewZoneShape)(ZoneRecord&) = nullptr;

// The new zone shows the filter section when the zone being edited does.
void FillNew(void* record, int32_t index) {
  auto& zone = *static_cast<ZoneRecord*>(record);
  InitZoneRecord(zone, index);
  if (const ZoneRecord* edited = ZoneAt(gZoneToEdit.load(std::memory_order_acquire)); edited != nullptr)
    if (edited->filterPanelShown != 0) zone.filterPanelShown = edited->filterPanelShown;
  if (gNewZoneShape != nullptr) gNewZoneShape(zone);
}

// A pasted or duplicated zone becomes the last one: its own index, link and colour, an id of
// its own, no sounding voices, and every library pointer fetched again from its number.
void RelinkCopy(void* record) {
  auto& zone = *static_cast<ZoneRecord*>(record);
  const int32_t source = zone.index;
  const int32_t target = gZoneCount;
  zone.index = target;
  zone.play.id = UnusedZoneId();
  zone.play.linkedZone = target;
  zone.play.soundingVoices = 0;
  zone.colour = target + 1;
  RelinkZoneImage(zone, source, target);
}

bool MayCut(int32_t index) {
  gCutZone = ZoneAt(index);
  return MayCutZone(index);
}

void RenumberHeld(int32_t index) { RenumberAfterZoneCutHeld(index, gCutZone); }

void ShowZoneToEdit() {
  gZoneToEdit.store(gListEditedZone, std::memory_order_release);
  SyncZoneEditor();
}

void ShowAdded(int32_t, bool made) {
  ShowZoneToEdit();
  if (made) ShowWindowInFront(kZoneEditorWindow);
}

// The key map shows the renumbered Preset; the Zone editor shows its zone anew.
void ShowCut(int32_t) {
  gCutZone = nullptr;
  RefreshSetupPaneValues();
  RedrawShownView();
  gShownZone = -1;
  ShowZoneToEdit();
}

// A double click with no key hint standing opens the zone; otherwise the hint goes and a row
// released over the Setup window is dropped on the key there.
void Click(int32_t row, bool doubleClick) {
  if (doubleClick && gKeyHintShown == 0) {
    gListEditedZone = row;
    ShowWindowInFront(kZoneEditorWindow);
    ShowZoneToEdit();
    return;
  }
  if (gKeyHintShown != 0) HideKeyHint();
  WindowRef over = kNoWindow;
  FindWindow(GetGlobalMouse(), &over);
  if (over != kNoWindow && over == gWindows[kSetupWindow].window) DropZoneOnKey(row);
}

void NoDrop(int32_t, bool) {}

}  // namespace

const ListWindowKind kZoneLibrary = {
    kZoneLibraryWindow, kZoneEditorWindow, LibraryKind::Zones, kPicture, kMaxZones, kFullAlert, true,
    LibraryMenu::Zones, sizeof(ZoneRecord), &gZoneList, &gSelectedZoneRow, &gListEditedZone, &gZoneLibraryChanges,
    ZoneLibraryClickLoop, TrackZoneDrag, &gZoneCount, RecordAt, PutRecord, NameOf, nullptr, Used, FillNew, RelinkCopy,
    MayCut, RenumberHeld, ShowAdded, ShowCut, NoDrop, nullptr, RowText, Click,
};

bool LayoutZoneLibrary() {
  RegisterDragCursors();
  gKeyboardFirstKey = kFirstShownKey;
  return LayoutListWindow(kZoneLibrary);
}

void CreateZoneLibraryList() {
  CreateListWindowList(kZoneLibrary);
  RebuildListWindowRows(kZoneLibrary);
}

void DrawZoneLibrary(RgnHandle) { DrawListWindow(kZoneLibrary); }
bool ZoneLibraryClickLoop() { return ListWindowClickLoop(kZoneLibrary); }
void ZoneLibraryClick() { ListWindowClick(kZoneLibrary); }
void ZoneLibraryNew() { ListWindowNew(kZoneLibrary); }

bool ZoneLibraryNewShaped(void (*shape)(ZoneRecord& zone)) {
  const int32_t before = gZoneCount;
  gNewZoneShape = shape;
  ListWindowNew(kZoneLibrary);
  gNewZoneShape = nullptr;
  return gZoneCount > before;
}

int32_t ZoneLibraryAddZone() {
  const int32_t index = ListWindowAdd(kZoneLibrary);
  if (index >= 0) gZoneToEdit.store(index, std::memory_order_release);
  return index;
}
void ZoneLibraryCut() { ListWindowCut(kZoneLibrary); }
void ZoneLibraryCopy() { ListWindowCopy(kZoneLibrary); }
void ZoneLibraryPaste() { ListWindowPaste(kZoneLibrary); }
void ZoneLibraryDuplicate() { ListWindowDuplicate(kZoneLibrary); }

void SetZoneLibraryRow(int32_t row, std::string_view bytes) {
  const ListRef l = gZoneList.list;
  if (l != kNoList && row >= 0 && row < ListRowCount(l)) SetListCellText(l, static_cast<int16_t>(row), bytes);
}

void SelectZoneLibraryRow(int32_t row) { SelectListWindowRow(kZoneLibrary, row); }
