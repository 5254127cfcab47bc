// The Midi Processor Library's kind: its records, rows, rules and entry points.
#include "ui/libraries/MidiProcessorLibrary.h"

#include <cstring>

#include "app/alerts/Alerts.h"
#include "app/windows/WindowActions.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/RelinkReferences.h"
#include "data/records/MidiProcessorDefaults.h"
#include "data/records/MidiProcessorRecord.h"
#include "platform/realtime/EngineLock.h"
#include "ui/midi/MidiProcessorEditorDrawing.h"

int32_t gSelectedMidiProcessor = 0;
int32_t gEditedMidiProcessor = 0;
uint32_t gMidiProcessorLibraryChanges = 0;

namespace {

constexpr int16_t kPicture = 202;
constexpr int kFullAlert = 31;
constexpr int kInUseAlert = 103;

ListWindowState gMidiProcessorList;

MidiProcessorRecord* ProcessorOf(void* r) { return static_cast<MidiProcessorRecord*>(r); }
void* RecordAt(int32_t i) { return i >= 0 && i < kMaxMidiProcessors ? gMidiProcessors[i] : nullptr; }
void PutRecord(int32_t i, void* r) {
  if (i >= 0 && i < kMaxMidiProcessors) gMidiProcessors[i] = ProcessorOf(r);
}
char* NameOf(void* r) { return ProcessorOf(r)->name; }

bool IsOn(int32_t index) {
  const MidiProcessorRecord* p = static_cast<const MidiProcessorRecord*>(RecordAt(index));
  return p != nullptr && p->enabled != 0;
}

void FillNew(void* record, int32_t index) { InitNewMidiProcessor(*ProcessorOf(record), index + 1); }

// A copy starts off and keeps the id it was copied with; its Table pointers may name Tables
// cut since the image was taken, so they are fetched again from its numbers.
void RelinkCopy(void* record) {
  MidiProcessorRecord& p = *ProcessorOf(record);
  p.enabled = 0;
  uint32_t problems = 0;
  RelinkMidiProcessorTables(p, problems);
}

bool MayCut(int32_t index) {
  if (!IsOn(index)) return true;
  NoteAlertByCode(kInUseAlert);
  return false;
}

void NothingRenumbered(int32_t) {}

void ShowAdded(int32_t, bool made) {
  ShowMidiProcessorInEditor();
  if (made) ShowWindowInFront(kMidiProcessorEditorWindow);
}

void ShowCut(int32_t) { ShowMidiProcessorInEditor(); }

void NoDrop(int32_t, bool) {}

// The audio thread writes a processor's run-time fields while it runs it: Copy, Cut and
// Duplicate read the record in one short hold of the engine lock.
void TakeImage(const void* record, unsigned char* image) {
  const EngineLockHold hold;
  std::memcpy(image, record, sizeof(MidiProcessorRecord));
}

}  // namespace

const ListWindowKind kMidiProcessorLibrary = {
    kMidiProcessorLibraryWindow, kMidiProcessorEditorWindow, LibraryKind::MidiProcessors, kPicture,
    kMaxMidiProcessors, kFullAlert, false, LibraryMenu::Zones, sizeof(MidiProcessorRecord),
    &gMidiProcessorList, &gSelectedMidiProcessor, &gEditedMidiProcessor, &gMidiProcessorLibraryChanges,
    MidiProcessorLibraryClickLoop, nullptr, &gMidiProcessorCount, RecordAt, PutRecord, NameOf, nullptr,
    IsOn, FillNew, RelinkCopy, MayCut, NothingRenumbered, ShowAdded, ShowCut, NoDrop,
    nullptr, nullptr, nullptr, nullptr, 0, TakeImage,
};

bool LayoutMidiProcessorLibrary() { return LayoutListWindow(kMidiProcessorLibrary); }
void CreateMidiProcessorLibraryList() { CreateListWindowList(kMidiProcessorLibrary); }
void DrawMidiProcessorLibrary(RgnHandle) { DrawListWindow(kMidiProcessorLibrary); }

bool MidiProcessorLibraryClickLoop() {
  ListWindowState& s = gMidiProcessorList;
  if (!s.armed) {
    s.armed = true;
    return true;
  }
  const int16_t row = ListLastClick(s.list);
  if (row < 0 || row >= gMidiProcessorCount) return true;
  s.armed = false;
  return false;
}

void MidiProcessorLibraryClick() { ListWindowClick(kMidiProcessorLibrary); }
void MidiProcessorLibraryNew() { ListWindowNew(kMidiProcessorLibrary); }
void MidiProcessorLibraryCut() { ListWindowCut(kMidiProcessorLibrary); }
void MidiProcessorLibraryCopy() { ListWindowCopy(kMidiProcessorLibrary); }
void MidiProcessorLibraryPaste() { ListWindowPaste(kMidiProcessorLibrary); }
void MidiProcessorLibraryDuplicate() { ListWindowDuplicate(kMidiProcessorLibrary); }
