// ClearAllLibraries.
#include "data/ClearLibraries.h"

#include <span>
#include <string>

#include "data/BuiltinTables.h"
#include "data/ControllerRecord.h"
#include "data/DataUiHooks.h"
#include "data/EditorSelection.h"
#include "data/EngineAccess.h"
#include "data/EnvelopeDefaults.h"
#include "data/LibraryRecordReaders.h"
#include "data/Libraries.h"
#include "data/Memory.h"
#include "data/MidiAccess.h"
#include "data/MidiProcessorRecord.h"
#include "data/MidiSnapshotDefaults.h"
#include "data/PatternDefaults.h"
#include "data/PresetDefaults.h"
#include "data/SampleBufferFlags.h"
#include "data/SampleLibraryEntries.h"
#include "data/SampleSelection.h"
#include "data/TableDefaults.h"
#include "data/ZoneRecord.h"

namespace {

// Empties the libraries in stages: menus lose their items, records are freed, then the pointers,
// lists and editor indices that referred to them are reset. FreeAll serves the counted libraries
// with a release function chosen by the caller, nulls the slots in use and zeroes the count.
// NewSetup stops the engine before it calls ClearAllLibraries, and builds the default Setup
// afterwards to fill the emptied libraries again.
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
  // Done while gCurrentPattern still has its old value and the Patterns still exist; both are gone
  // further down.
  ClearElementMenu(gCurrentPattern);
  // Menu items go before the records, because FreeAll zeroes the counts that are passed here.
  DeleteLibraryMenuItems(LibraryMenu::Zones, gZoneCount);
  DeleteLibraryMenuItems(LibraryMenu::Envelopes, gEnvelopeCount);
  DeleteLibraryMenuItems(LibraryMenu::Patterns, gPatternCount);
  DeleteLibraryMenuItems(LibraryMenu::Controllers, gControllerCount);
  DeleteLibraryMenuItems(LibraryMenu::MidiSnapshots, gMidiSnapshotCount);
  DeleteLibraryMenuItems(LibraryMenu::Tables, gTableCount);
  FreeAll(gZones, gZoneCount, [](ZoneRecord* z) { FreeMemory(z); });
  FreeAll(gEnvelopes, gEnvelopeCount, [](EnvelopeRecord* e) {
    // A slot may point at the built-in gOnOffEnvelope, which is not allocated memory and must
    // outlive the library.
    if (e != &gOnOffEnvelope) FreeMemory(e);
  });
  FreeAll(gPatterns, gPatternCount, FreePattern);
  FreeAll(gControllers, gControllerCount, [](ControllerRecord* c) { FreeMemory(c); });
  FreeAll(gMidiProcessors, gMidiProcessorCount, [](MidiProcessorRecord* p) { FreeMemory(p); });
  FreeAll(gMidiSnapshots, gMidiSnapshotCount, [](MidiSnapshotRecord* s) { FreeMemory(s); });
  NameSnapSetsAt(&gEmptyMidiSnapshot);
  FreeAll(gTables, gTableCount, [](TableRecord* t) {
    // CreateRandomsTable puts gDefaultTable in slot 0 when memory runs out, so that address must
    // not reach FreeTable.
    if (t != &gDefaultTable) FreeTable(t);
  });
  // Each stored Preset owns its activity block; the working copy only points at its slot's.
  for (PresetRecord*& preset : gPresets) {
    FreePresetRecord(preset);
    preset = nullptr;
  }
  // The block went with its Preset above, so the copied pointer would dangle.
  gCurrentPreset.activity = nullptr;
  gEditedPreset.store(&gCurrentPreset, std::memory_order_release);
  gCurrentPreset.sampleFile = nullptr;
  // The Zones are already freed, so the working copy must drop its pointers to them.
  for (auto& layer : gCurrentPreset.keyZonePointer)
    for (ZoneRecord*& zone : layer) zone = nullptr;
  FreeAll(gSampleFiles, gSampleFileCount, FreeSampleFileRecord);
  for (int kind = 0; kind < kLibraryKindCount; ++kind)
    SetLibraryListRows(static_cast<LibraryKind>(kind), std::span<const std::string>());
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
}
