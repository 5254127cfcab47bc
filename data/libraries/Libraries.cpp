// Storage of the libraries in memory.
#include "data/libraries/Libraries.h"

// Gives the record arrays, counts, change counters and Preset slot numbers their single
// definition, all zero at start, so the libraries begin empty with null slots. The zone lookup at
// the end reads the same array and count.
ZoneRecord* gZones[kMaxZones];
int32_t gZoneCount;
PresetRecord* gPresets[kMaxPresets];
EnvelopeRecord* gEnvelopes[kMaxEnvelopes];
int32_t gEnvelopeCount;
PatternRecord* gPatterns[kMaxPatterns];
int32_t gPatternCount;
uint32_t gPatternLibraryChanges;
uint32_t gZoneLibraryChanges;
uint32_t gControllerLibraryChanges;
uint32_t gEnvelopeLibraryChanges;
uint32_t gTableLibraryChanges;
TableRecord* gTables[kMaxTables];
int32_t gTableCount;
ControllerRecord* gControllers[kMaxControllers];
int32_t gControllerCount;
MidiProcessorRecord* gMidiProcessors[kMaxMidiProcessors];
int32_t gMidiProcessorCount;
MidiSnapshotRecord* gMidiSnapshots[kMaxMidiSnapshots];
int32_t gMidiSnapshotCount;
SnapSetRecord gSnapSets[kMaxSnapSets];
SampleFileRecord* gSampleFiles[kMaxSampleFiles];
int32_t gSampleFileCount;
std::atomic<int32_t> gCurrentPresetNumber{0};
std::atomic<int32_t> gEditedPresetNumber{0};
std::atomic<int32_t> gShownPresetNumber{0};
int32_t gClickedPresetRow;

bool ZoneIsInLibrary(const ZoneRecord* zone) {
  if (!zone) return false;
  // Also stops at kMaxZones, so a larger count cannot read past the array. Only addresses are
  // compared, so a pointer to a freed Zone is not followed.
  for (int32_t z = 0; z < gZoneCount && z < kMaxZones; ++z) {
    if (gZones[z] == zone) return true;
  }
  return false;
}
