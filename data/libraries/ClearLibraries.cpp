// ClearAllLibraries.
#include "data/libraries/ClearLibraries.h"

#include <span>
#include <string>

#include "data/records/BuiltinTables.h"
#include "data/records/ControllerRecord.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/hooks/EngineAccess.h"
#include "data/records/EnvelopeDefaults.h"
#include "data/libraries/LibraryRecordReaders.h"
#include "data/libraries/MetaControlState.h"
#include "data/libraries/Libraries.h"
#include "data/records/Memory.h"
#include "data/hooks/MidiAccess.h"
#include "data/records/MidiProcessorRecord.h"
#include "data/records/MidiSnapshotDefaults.h"
#include "data/records/PatternDefaults.h"
#include "data/records/PresetDefaults.h"
#include "data/samples/SampleBufferFlags.h"
#include "data/samples/SampleLibraryEntries.h"
#include "data/samples/SampleSelection.h"
#include "data/records/TableDefaults.h"
#include "data/records/ZoneRecord.h"

namespace {

// Empties the libraries and resets the editor state that refers to them. Menus are trimmed first,
// then records are freed, then pointers, list windows and selections are reset. FreeAll serves
// each counted library: it hands every used slot to the given free function, nulls the slot and
// zeroes the count.
template <typename Record, typename Free>
void FreeAll(Record** slots, int32_t& count, Free free) {
  for (int32_t i = 0; i < count; ++i) {
    free(slots[i]);
    slots[i] = nullptr;
  }
  count = 0;
}

}  // namespace

void ClearAllLibraries() {
  // Runs while gCurrentPattern still names the shown Pattern; the index is reset only near the
  // end.
  ClearElementMenu(gCurrentPattern);
  // The menu deletions need the old counts, which FreeAll sets to 0; after it they would remove
  // nothing.
  DeleteLibraryMenuItems(LibraryMenu::Zones, gZoneCount);
  DeleteLibraryMenuItems(LibraryMenu::Envelopes, gEnvelopeCount);
  DeleteLibraryMenuItems(LibraryMenu::Patterns, gPatternCount);
  DeleteLibraryMenuItems(LibraryMenu::Controllers, gControllerCount);
  DeleteLibraryMenuItems(LibraryMenu::MidiSnapshots, gMidiSnapshotCount);
  DeleteLibraryMenuItems(LibraryMenu::Tables, gTableCount);
  FreeAll(gZones, gZoneCount, [](ZoneRecord* z) { FreeMemory(z); });
  ++gZoneLibraryChanges;
  FreeAll(gEnvelopes, gEnvelopeCount, [](EnvelopeRecord* e) {
    // The built-in Envelope can occupy a slot but is not heap memory, so only its slot is cleared.
    if (e != &gOnOffEnvelope) FreeMemory(e);
  });
  ++gEnvelopeLibraryChanges;
  FreeAll(gPatterns, gPatternCount, FreePattern);
  ++gPatternLibraryChanges;
  FreeAll(gControllers, gControllerCount, [](ControllerRecord* c) { FreeMemory(c); });
  ++gControllerLibraryChanges;
  FreeAll(gMidiProcessors, gMidiProcessorCount, [](MidiProcessorRecord* p) { FreeMemory(p); });
  FreeAll(gMidiSnapshots, gMidiSnapshotCount, [](MidiSnapshotRecord* s) { FreeMemory(s); });
  NameSnapSetsAt(&gEmptyMidiSnapshot);
  FreeAll(gTables, gTableCount, [](TableRecord* t) {
    // The default Table is likewise skipped by the free but still leaves its slot.
    if (t != &gDefaultTable) FreeTable(t);
  });
  ++gTableLibraryChanges;
  // Each stored Preset owns its activity block; the working copy only points at its slot's.
  for (PresetRecord*& preset : gPresets) {
    FreePresetRecord(preset);
    preset = nullptr;
  }
  // The block belonged to a stored Preset, so the pointer is dropped here and not freed.
  gCurrentPreset.activity = nullptr;
  // Release order lets a thread that loads this pointer with acquire see the cleared activity
  // pointer.
  gEditedPreset.store(&gCurrentPreset, std::memory_order_release);
  // This pointer and the key Zone pointers are nulled so the working Preset keeps no address of a
  // freed record.
  gCurrentPreset.sampleFile = nullptr;
  for (auto& layer : gCurrentPreset.keyZonePointer)
    for (ZoneRecord*& zone : layer) zone = nullptr;
  FreeAll(gSampleFiles, gSampleFileCount, FreeSampleFileRecord);
  for (int kind = 0; kind < kLibraryKindCount; ++kind)
    SetLibraryListRows(static_cast<LibraryKind>(kind), std::span<const std::string>());
  // Index 0 names an empty slot in each counted library until a record is installed there.
  gShownZone = 0;
  gZoneToEdit.store(0, std::memory_order_release);
  gEditedEnvelope = 0;
  gCurrentPattern = 0;
  gEditedController = 0;
  gCurrentMidiSnapshot = 0;
  gEditedTable = 0;
  gEditedPresetNumber = 0;
  ClearSampleBufferFrames();
  gRedrawSampleEditor.store(1, std::memory_order_release);
  gRedrawBufferOverview.store(1, std::memory_order_release);
  gSampleSelection = SampleSelection{};
  ClearLiveMidiState();
  ClearMetaControlSentState();
}
