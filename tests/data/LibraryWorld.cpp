// The library test fixture.
#include "LibraryWorld.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/records/BuiltinTables.h"
#include "data/libraries/ClearLibraries.h"
#include "data/records/ControllerRecord.h"
#include "data/records/EnvelopeDefaults.h"
#include "data/libraries/LibraryRecordReaders.h"
#include "data/libraries/LibraryReferences.h"
#include "data/libraries/Libraries.h"
#include "data/codecs/MacRoman.h"
#include "data/records/Memory.h"
#include "data/records/MidiProcessorRecord.h"
#include "data/records/MidiSnapshotRecord.h"
#include "data/records/PatternDefaults.h"
#include "data/records/PresetDefaults.h"
#include "data/samples/SampleBufferSize.h"
#include "data/records/SampleFileRecord.h"
#include "data/records/TableDefaults.h"
#include "data/records/ZoneDefaults.h"
#include "data/records/ZoneRecord.h"
#include "platform/files/FileFaults.h"

// Puts the global libraries into a known state around each test and fills them on demand. SetUp
// empties them before installing the "On Off" envelope, and TearDown empties them again. The Add
// helpers append at the current global count, so repeated calls within a test accumulate. Work and
// LibraryImage prepare the file side: the reply naming the file, and the bytes to put in one.
void EmptyAllLibraries() {
  ClearAllLibraries();
  // Each test also starts from a fresh working Preset, no library files and no Setup file.
  gCurrentPreset = PresetRecord{};
  gLibraryReferences = LibraryReferenceBlock{};
  gSetupFileReply = StandardFileReply{};
}

void LibraryWorld::SetUp() {
  BuildBuiltinTables();
  EmptyAllLibraries();
  InstallOnOffEnvelope();
  gSampleFrames = 1 << 20;
  gOutputBufferFrames = 1 << 16;
}

void LibraryWorld::TearDown() {
  // The fault plan is global, so a default one replaces whatever a test set before the next test
  // runs.
  SetFileFaultPlan(FileFaultPlan{});
  EmptyAllLibraries();
}

void LibraryWorld::Work(const std::string& name, bool replacing) {
  // Starting from a blank reply keeps fields of an earlier call from lingering.
  gWorkingFileReply = StandardFileReply{};
  gWorkingFileReply.file = folder.File(name);
  gWorkingFileReply.replacing = replacing;
  gWorkingFileReply.good = true;
}

std::vector<uint8_t> LibraryWorld::LibraryImage(const char* magic, int32_t count,
                                                const std::vector<uint8_t>& records) {
  std::vector<uint8_t> image(20 + records.size(), 0);
  // Copies no terminator; the zeroed image supplies the padding. A magic longer than 16 characters
  // would run into the count.
  std::memcpy(image.data(), magic, std::strlen(magic));
  const auto c = static_cast<uint32_t>(count);
  // Big-endian: a count of 258 gives 00 00 01 02. It is not compared with the size of `records`.
  image[16] = static_cast<uint8_t>(c >> 24);
  image[17] = static_cast<uint8_t>(c >> 16);
  image[18] = static_cast<uint8_t>(c >> 8);
  image[19] = static_cast<uint8_t>(c);
  std::copy(records.begin(), records.end(), image.begin() + 20);
  return image;
}

void LibraryWorld::AddEnvelopes(int count) {
  for (int i = 0; i < count; ++i) {
    auto* e = static_cast<EnvelopeRecord*>(AllocClear(sizeof(EnvelopeRecord)));
    InitNewEnvelope(*e, gEnvelopeCount + 1);
    gEnvelopes[gEnvelopeCount++] = e;
  }
}

void LibraryWorld::AddTables(int count, int32_t length) {
  for (int i = 0; i < count; ++i) {
    TableRecord* t = AllocateTable();
    char name[16];
    // Names count from 1 while slots count from 0: with gTableCount at 0, "T1" goes into slot 0.
    std::snprintf(name, sizeof name, "T%d", gTableCount + 1);
    SetField(t->name, name);
    t->length = length;
    // Fills the whole value array whatever `length` is; value 130 is 2.
    for (int v = 0; v < kTableValueCount; ++v) t->values[v] = static_cast<float>(v % 128);
    gTables[gTableCount++] = t;
  }
}

void LibraryWorld::AddZones(int count) {
  for (int i = 0; i < count; ++i) {
    auto* z = static_cast<ZoneRecord*>(AllocClear(sizeof(ZoneRecord)));
    // Takes the zone's zero-based slot, unlike InitNewEnvelope above, which gets the slot plus 1.
    FillNewZoneValues(*z, gZoneCount);
    gZones[gZoneCount++] = z;
  }
}
