// The libraries in memory: fixed arrays of record pointers with their counts, for the whole run.
// The main thread changes them; the audio thread reads them only under gEngineLock.
#pragma once

#include <atomic>
#include <cstdint>

#include "data/records/SnapSetRecord.h"

struct ZoneRecord;
struct PresetRecord;
struct EnvelopeRecord;
struct PatternRecord;
struct TableRecord;
struct ControllerRecord;
struct MidiProcessorRecord;
struct MidiSnapshotRecord;
struct SampleFileRecord;

constexpr int kMaxZones = 2048;
constexpr int kMaxPresets = 128;
constexpr int kMaxEnvelopes = 128;
constexpr int kMaxPatterns = 128;
constexpr int kMaxTables = 256;
constexpr int kMaxControllers = 100;
constexpr int kMaxMidiProcessors = 100;
constexpr int kMaxMidiSnapshots = 128;
constexpr int kMaxSnapSets = 128;
constexpr int kMaxSampleFiles = 4096;

extern ZoneRecord* gZones[kMaxZones];
extern int32_t gZoneCount;
extern PresetRecord* gPresets[kMaxPresets];  // one per program number; null = empty slot
extern EnvelopeRecord* gEnvelopes[kMaxEnvelopes];  // entry 0 is the built-in "On Off"
extern int32_t gEnvelopeCount;
extern PatternRecord* gPatterns[kMaxPatterns];
extern int32_t gPatternCount;
// Main thread: one more on every change of which Pattern an index names (a load, a new or
// cleared library, the Pattern Library's new, cut, paste and duplicate), so that what was
// taken from a Pattern by its index can tell it no longer names the same Pattern.
extern uint32_t gPatternLibraryChanges;
// Main thread: the same for the Zones, the Controllers and the Envelopes, one more on every
// replace by a library file and every Setup clear or read. The library windows' Cut advances
// the counter of its library too, so that an undo image or clipboard that holds zone
// or Controller numbers can tell the numbers may name other records now.
extern uint32_t gZoneLibraryChanges;
extern uint32_t gControllerLibraryChanges;
extern uint32_t gEnvelopeLibraryChanges;
extern TableRecord* gTables[kMaxTables];
extern int32_t gTableCount;
// Main thread: one more on every change of which Table an index names (a load, a new or cleared
// library, a new Table, the Table Library's cut and paste), for the same reason.
extern uint32_t gTableLibraryChanges;
extern ControllerRecord* gControllers[kMaxControllers];
extern int32_t gControllerCount;
extern MidiProcessorRecord* gMidiProcessors[kMaxMidiProcessors];
extern int32_t gMidiProcessorCount;
extern MidiSnapshotRecord* gMidiSnapshots[kMaxMidiSnapshots];
extern int32_t gMidiSnapshotCount;
extern SnapSetRecord gSnapSets[kMaxSnapSets];  // a fixed array of records, not allocations
extern SampleFileRecord* gSampleFiles[kMaxSampleFiles];
extern int32_t gSampleFileCount;

// The slots gCurrentPreset was copied from and gEditedPreset points at (0..127). Written by the
// main thread and by the audio thread's program change (under gEngineLock); read by both.
extern std::atomic<int32_t> gCurrentPresetNumber;
extern std::atomic<int32_t> gEditedPresetNumber;
// The Preset number the periodic task last brought the windows to; it shows the Preset anew
// when gEditedPresetNumber differs. Written by the main thread (127 after a Setup load, so
// that the loaded Preset is shown) and by the audio thread's program change (one more, when
// the number does not change); read by the periodic task.
extern std::atomic<int32_t> gShownPresetNumber;
// The Presets row (a 0-based slot) of the last click, which Sample Library links go to.
extern int32_t gClickedPresetRow;

// Main thread: true when `zone` is one of gZones' records. A request queued by a note before
// the zones were replaced may name a record that is gone.
bool ZoneIsInLibrary(const ZoneRecord* zone);
