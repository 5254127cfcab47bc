// The Envelope Library's kind: its records, rows, rules and entry points.
#include "ui/libraries/EnvelopeLibrary.h"

#include <atomic>

#include "app/alerts/Alerts.h"
#include "app/InitWindows.h"
#include "app/drags/DragTrackers.h"
#include "app/windows/WindowActions.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/EnvelopeDefaults.h"
#include "data/records/EnvelopeRecord.h"
#include "data/records/ZoneRecord.h"
#include "data/setup/SetupChanged.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Ports.h"
#include "ui/editors/ZoneEditorSync.h"
#include "ui/editors/ZonePaneDrawing.h"

// Fills in a ListWindowKind for envelopes, so that the shared list window operations run the
// window and call back here for record access, the used test, the cut rule, the renumbering and
// the editor updates. A zone refers to an Envelope three ways, by index, number and record
// pointer, and SetEnvelopeField writes the three together. A drag out of the list ends in Drop,
// which goes through AssignEnvelopeToZone to change the shown zone. A cut runs MayCut first, then
// RenumberHeld under the engine lock, and ShowCut once the list is up to date.
int32_t gSelectedEnvelope = 0;

namespace {

constexpr int16_t kPicture = 136;
constexpr int kFullAlert = 27;
constexpr int kLastItemAlert = 81;
constexpr int kInUseQuestion = 49;

ListWindowState gEnvelopeList;

// The four envelope fields of a zone and the Zone editor pane that shows each.
struct EnvelopeField {
  int16_t pane;
  EnvelopeRecord* ZoneRecord::*record;
  int32_t ZoneRecord::*index;
  int32_t ZoneRecord::*number;
};
// The amplitude field must stay first: RenumberHeld recognises it by its address, &kFields[0].
constexpr EnvelopeField kFields[] = {
    {37, &ZoneRecord::ampEnvelope, &ZoneRecord::ampEnvelopeIndex, &ZoneRecord::ampEnvelopeNumber},
    {20, &ZoneRecord::frequencyEnvelope, &ZoneRecord::frequencyEnvelopeIndex, &ZoneRecord::frequencyEnvelopeNumber},
    {24, &ZoneRecord::qEnvelope, &ZoneRecord::qEnvelopeIndex, &ZoneRecord::qEnvelopeNumber},
    {81, &ZoneRecord::waveEnvelope, &ZoneRecord::waveEnvelopeIndex, &ZoneRecord::waveEnvelopeNumber},
};

// Index, number and record of one field, kept together: the number is always index + 1.
void SetEnvelopeField(ZoneRecord& zone, const EnvelopeField& f, int32_t index) {
  // `index` must be a valid slot, since gEnvelopes is read here without a check; both callers test
  // or clamp it first and hold the engine lock.
  zone.*f.index = index;
  zone.*f.number = index + 1;
  zone.*f.record = gEnvelopes[index];
}

void* RecordAt(int32_t i) { return i >= 0 && i < kMaxEnvelopes ? gEnvelopes[i] : nullptr; }
void PutRecord(int32_t i, void* r) {
  if (i >= 0 && i < kMaxEnvelopes) gEnvelopes[i] = static_cast<EnvelopeRecord*>(r);
}
char* NameOf(void* r) { return static_cast<EnvelopeRecord*>(r)->name; }

// InitNewEnvelope takes the 1-based number, so the item added at index 4 is initialised as number
// 5.
void FillNew(void* record, int32_t index) { InitNewEnvelope(*static_cast<EnvelopeRecord*>(record), index + 1); }

// Envelopes hold no pointers; the steps follow the running time table.
void RelinkCopy(void* record) { ComputeEnvelopeRates(*static_cast<EnvelopeRecord*>(record)); }

// Compares record pointers and takes zones of every play type, so it is wider than IsEnvelopeUsed,
// which skips zones that are not Play zones.
bool AmplitudeUser(const EnvelopeRecord* envelope) {
  for (int32_t z = 0; z < gZoneCount && z < kMaxZones; ++z)
    if (gZones[z] != nullptr && gZones[z]->ampEnvelope == envelope) return true;
  return false;
}

bool MayCut(int32_t index) {
  if (index == 0) {
    NoteAlertByCode(kLastItemAlert);
    return false;
  }
  // The question is put only when a zone has this Envelope as its amplitude envelope; users in the
  // other three fields are moved without asking.
  return !AmplitudeUser(gEnvelopes[index]) || QuestionByCode(kInUseQuestion);
}

// The zones' amplitude users of the cut Envelope play Envelope 0; every index above it, and
// the filter and wave-mix ones on it, move down one.
void RenumberHeld(int32_t cut) {
  // Runs after the slots have moved down and the count has dropped, so indices are checked against
  // the new count and records are read from their new slots. With 6 Envelopes and index 3 cut, an
  // amplitude index 3 becomes 0, a filter index 3 becomes 2, and any index 5 becomes 4.
  for (int32_t z = 0; z < gZoneCount && z < kMaxZones; ++z) {
    ZoneRecord* zone = gZones[z];
    if (zone == nullptr) continue;
    for (const EnvelopeField& f : kFields) {
      int32_t index = zone->*f.index;
      if (&f == &kFields[0] && index == cut) index = 0;
      else if (index >= cut) index -= 1;
      // An index that is still out of range falls back to Envelope 0, so the pointer is taken from
      // a slot below the count.
      SetEnvelopeField(*zone, f, index >= 0 && index < gEnvelopeCount ? index : 0);
    }
  }
}

void InvalidateEditor() {
  const WindowSlot& editor = gWindows[kEnvelopeEditorWindow];
  if (editor.open != 0) InvalWindow(editor.window);
}

void ShowAdded(int32_t, bool made) {
  // Only a new Envelope opens a closed editor; a pasted or duplicated one at most redraws an
  // editor that is already open.
  if (made && gWindows[kEnvelopeEditorWindow].open == 0) ShowWindowInFront(kEnvelopeEditorWindow);
  else InvalidateEditor();
}

void ShowCut(int32_t) {
  InvalidateEditor();
  // The zone to edit is shown again, whatever the Zone editor showed, with its new Envelopes.
  gShownZone = gZoneToEdit.load(std::memory_order_acquire) + 1;
  FollowZoneToEdit();
}

void Drop(int32_t row, bool) {
  if (gDropWindow != kZoneEditorWindow) return;
  const WindowRef previous = GetPort();
  // The assignment draws the pane's name, so the Zone editor's port has to be current meanwhile;
  // the list's port is put back afterwards.
  SetPort(gWindows[kZoneEditorWindow].window);
  AssignEnvelopeToZone(static_cast<int16_t>(gDropPane), row);
  SetPort(previous);
}

}  // namespace

// The values are positional, so each must stay at its member's place in ListWindowKind.
const ListWindowKind kEnvelopeLibrary = {
    kEnvelopeLibraryWindow, kEnvelopeEditorWindow, LibraryKind::Envelopes, kPicture,
    kMaxEnvelopes, kFullAlert, true, LibraryMenu::Envelopes, sizeof(EnvelopeRecord),
    &gEnvelopeList, &gSelectedEnvelope, &gEditedEnvelope, &gEnvelopeLibraryChanges,
    EnvelopeLibraryClickLoop, TrackEnvelopeDrag, &gEnvelopeCount, RecordAt, PutRecord, NameOf, nullptr,
    IsEnvelopeUsed, FillNew, RelinkCopy, MayCut, RenumberHeld, ShowAdded, ShowCut, Drop,
};

bool LayoutEnvelopeLibrary() { return LayoutListWindow(kEnvelopeLibrary); }

void CreateEnvelopeLibraryList() {
  CreateListWindowList(kEnvelopeLibrary);
  // The rows can be filled only once the list exists; the rebuild returns at once without one.
  RebuildListWindowRows(kEnvelopeLibrary);
}

void DrawEnvelopeLibrary(RgnHandle) { DrawListWindow(kEnvelopeLibrary); }
bool EnvelopeLibraryClickLoop() { return ListWindowClickLoop(kEnvelopeLibrary); }
void EnvelopeLibraryClick() { ListWindowClick(kEnvelopeLibrary); }
int32_t EnvelopeLibraryNew() {
  const int32_t before = gEnvelopeCount;
  ListWindowNew(kEnvelopeLibrary);
  // ListWindowNew returns nothing, so success is read from the count: growing from 4 to 5 gives
  // index 4, and an unchanged count gives -1.
  return gEnvelopeCount > before ? gEnvelopeCount - 1 : -1;
}
void EnvelopeLibraryCut() { ListWindowCut(kEnvelopeLibrary); }
void EnvelopeLibraryCopy() { ListWindowCopy(kEnvelopeLibrary); }
void EnvelopeLibraryPaste() { ListWindowPaste(kEnvelopeLibrary); }
void EnvelopeLibraryDuplicate() { ListWindowDuplicate(kEnvelopeLibrary); }

bool IsEnvelopeUsed(int32_t envelope) {
  if (envelope <= 0) return true;
  for (int32_t z = 0; z < gZoneCount && z < kMaxZones; ++z) {
    const ZoneRecord* zone = gZones[z];
    if (zone == nullptr || zone->play.type != kZonePlay) continue;
    for (const EnvelopeField& f : kFields)
      if (zone->*f.index == envelope) return true;
  }
  return false;
}

void AssignEnvelopeToZone(int16_t pane, int32_t row) {
  ZoneRecord* zone = ShownZone();
  const EnvelopeField* field = nullptr;
  for (const EnvelopeField& f : kFields)
    if (f.pane == pane) field = &f;
  if (zone == nullptr || field == nullptr || row < 0 || row >= gEnvelopeCount || gEnvelopes[row] == nullptr) return;
  // Taken before the field is overwritten, so that the row that may lose its bullet is still
  // known.
  const int32_t old = zone->*field->number - 1;
  {
    const EngineLockHold hold;
    SetEnvelopeField(*zone, *field, row);
  }
  // Index 0 counts as used, so its bullet stays; another row loses its bullet when no Play zone
  // names it any more.
  if (!IsEnvelopeUsed(old)) SetListWindowRow(kEnvelopeLibrary, old, false);
  SetListWindowRow(kEnvelopeLibrary, row, IsEnvelopeUsed(row));
  gSetupChanged = 1;
  DrawZoneEnvelopeName(pane, row);
}

void SetEnvelopeLibraryRow(int32_t envelope, std::string_view row) {
  const ListRef l = gEnvelopeList.list;
  // The text is stored as given, so a bullet has to be part of `row`.
  if (envelope >= 0 && envelope < ListRowCount(l)) SetListCellText(l, static_cast<int16_t>(envelope), row);
}
