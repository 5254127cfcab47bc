// The library test fixture.
#include "LibraryWorld.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/BuiltinTables.h"
#include "data/ClearLibraries.h"
#include "data/ControllerRecord.h"
#include "data/EnvelopeDefaults.h"
#include "data/LibraryRecordReaders.h"
#include "data/LibraryReferences.h"
#include "data/Libraries.h"
#include "data/MacRoman.h"
#include "data/Memory.h"
#include "data/MidiProcessorRecord.h"
#include "data/MidiSnapshotRecord.h"
#include "data/PatternDefaults.h"
#include "data/PresetDefaults.h"
#include "data/SampleBufferSize.h"
#include "data/SampleFileRecord.h"
#include "data/TableDefaults.h"
#include "data/ZoneDefaults.h"
#include "data/ZoneRecord.h"
#include "platform/files/FileFaults.h"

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
  SetFileFaultPlan(FileFaultPlan{});
  EmptyAllLibraries();
}

void LibraryWorld::Work(const std::string& name, bool replacing) {
  gWorkingFileReply = StandardFileReply{};
  gWorkingFileReply.file = folder.File(name);
  gWorkingFileReply.replacing = replacing;
  gWorkingFileReply.good = true;
}

std::vector<uint8_t> LibraryWorld::LibraryImage(const char* magic, int32_t count,
                                                const std::vector<uint8_t>& records) {
  std::vector<uint8_t> image(20 + records.size(), 0);
  std::memcpy(image.data(), magic, std::strlen(magic));
  const auto c = static_cast<uint32_t>(count);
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
    std::snprintf(name, sizeof name, "T%d", gTableCount + 1);
    SetField(t->name, name);
    t->length = length;
    for (int v = 0; v < kTableValueCount; ++v) t->values[v] = static_cast<float>(v % 128);
    gTables[gTableCount++] = t;
  }
}

void LibraryWorld::AddZones(int count) {
  for (int i = 0; i < count; ++i) {
    auto* z = static_cast<ZoneRecord*>(AllocClear(sizeof(ZoneRecord)));
    FillNewZoneValues(*z, gZoneCount);
    gZones[gZoneCount++] = z;
  }
}
