// The Setup's library readers.
#include "data/setup/SetupLibraryReaders.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/records/ControllerNames.h"
#include "data/records/ControllerRecord.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/records/EnvelopeDefaults.h"
#include "data/files/FileDialogsAsk.h"
#include "data/libraries/LibraryCommit.h"
#include "data/libraries/LibraryFileIn.h"
#include "data/libraries/LibraryLoadSteps.h"
#include "data/libraries/LibraryRecordReaders.h"
#include "data/libraries/LibraryReferences.h"
#include "data/libraries/LibraryWriters.h"
#include "data/libraries/Libraries.h"
#include "data/codecs/MacRoman.h"
#include "data/records/Memory.h"
#include "data/records/MidiProcessorRecord.h"
#include "data/records/MidiSnapshotRecord.h"
#include "data/records/PatternDefaults.h"
#include "data/records/PatternRecord.h"
#include "data/records/SampleFileRecord.h"
#include "data/samples/SampleLibraryView.h"
#include "data/setup/SetupChanged.h"
#include "data/records/TableDefaults.h"
#include "data/records/TableRecord.h"
#include "data/records/ZoneDefaults.h"
#include "data/records/ZoneRecord.h"
#include "platform/files/Alias.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"

namespace {

LibraryReferenceSlot& SlotOf(LibraryKind kind) {
  return gLibraryReferences.slots[KindInfo(kind).referenceSlot];
}

// The next reader in reading order takes this folder for its remembered name.
void CarryFolder(LibraryKind kind, const std::string& folder) {
  for (int i = 0; i + 1 < kLibraryKindCount; ++i)
    if (gSetupReadOrder[i] == kind) SlotOf(gSetupReadOrder[i + 1]).reply.file.folder = folder;
}

// The slot of a library that came from no file names the file a save of this Setup makes:
// in "Libraries" beside the Setup when that folder exists, else beside it.
void NameUnwrittenFile(LibraryKind kind) {
  LibraryReferenceSlot& slot = SlotOf(kind);
  std::string folder = gSetupFileReply.file.folder;
  if (NameExists(FileSpec{folder, "Libraries"})) folder += "/Libraries";
  slot.reply.file = FileSpec{folder, LibraryFileNameFor(gSetupFileReply.file.name,
                                                        KindInfo(kind).suffix)};
  slot.alias.clear();
  slot.noFile = true;
}

bool OpenRemembered(const FileSpec& remembered, LibraryFileIn& in, FileSpec& opened) {
  std::vector<FileSpec> candidates;
  if (!remembered.folder.empty()) candidates.push_back(remembered);
  const std::string& setupFolder = gSetupFileReply.file.folder;
  candidates.push_back(FileSpec{setupFolder + "/Libraries", remembered.name});
  candidates.push_back(FileSpec{setupFolder, remembered.name});
  for (const FileSpec& c : candidates) {
    if (OpenLibraryFile(c, in) == kNoErr) {
      opened = c;
      return true;
    }
  }
  return false;
}

// Opens the kind's file. False when it is nowhere and the user did not choose one.
bool FindLibraryFile(LibraryKind kind, LibraryFileIn& in) {
  LibraryReferenceSlot& slot = SlotOf(kind);
  FileSpec resolved;
  // A Setup folder copied or moved whole finds its own library files first.
  const std::string& setupFolder = gSetupFileReply.file.folder;
  const AliasResolution resolution = slot.alias.empty()
                                         ? AliasResolution::NotFound
                                         : ResolveAlias(slot.alias, resolved, setupFolder);
  if (resolution != AliasResolution::NotFound) {
    // The stored reply may name no folder: the file found is where the next save writes.
    if (OpenLibraryFile(resolved, in) == kNoErr) {
      slot.reply.file = resolved;
      return true;
    }
  }
  FileSpec opened;
  if (!OpenRemembered(slot.reply.file, in, opened)) {
    FileSpec asked = slot.reply.file;
    if (!LocateFile(asked, KindInfo(kind).openList)) return false;
    if (OpenLibraryFile(asked, in) != kNoErr) return false;
    opened = asked;
  }
  slot.reply.file = opened;
  std::vector<uint8_t> alias;
  if (MakeAlias(opened, alias, setupFolder) == kNoErr) slot.alias = std::move(alias);
  slot.noFile = false;
  gSetupChanged = 1;
  CarryFolder(kind, opened.folder);
  return true;
}

void FreeZone(ZoneRecord* zone) { FreeMemory(zone); }
void FreeController(ControllerRecord* c) { FreeMemory(c); }
void FreeProcessor(MidiProcessorRecord* p) { FreeMemory(p); }
void FreeSnapshot(MidiSnapshotRecord* s) { FreeMemory(s); }
void FreeEnvelope(EnvelopeRecord* e) {
  if (e != &gOnOffEnvelope) FreeMemory(e);
}

template <typename Record>
int ReadInto(LibraryFileIn& in, int32_t maximum, int (*read)(LibraryFileIn&, Record*&),
             Record** slots, int32_t& count, void (*free)(Record*)) {
  int32_t n = 0;
  if (const int err = ReadLibraryCount(in, n); err != kNoErr) return err;
  std::vector<Record*> records, old;
  const int err = ReadRecords(in, std::min(n, maximum), read, records);
  CommitReplace(slots, count, maximum, records, old);
  FreeRecords(old, free);
  return err;
}

template <typename Record>
void NamesToMenu(Record* const* slots, int32_t count, LibraryMenu menu) {
  for (int32_t i = 0; i < count; ++i) AppendLibraryMenuItem(menu, BoundedField(slots[i]->name));
}

int ReadRecordsOf(LibraryKind kind, LibraryFileIn& in) {
  switch (kind) {
    case LibraryKind::Zones: {
      const int err = ReadInto(in, kMaxZones, ReadZoneRecord, gZones, gZoneCount, FreeZone);
      for (int32_t z = 0; z < gZoneCount; ++z) {
        ZoneRecord& zone = *gZones[z];
        if (zone.index < 0 || zone.index > gZoneCount) InitZoneRecord(zone, z);
        else if (zone.colour == 0) zone.colour = z + 1;
        zone.index = z;
      }
      NamesToMenu(gZones, gZoneCount, LibraryMenu::Zones);
      return err;
    }
    case LibraryKind::Envelopes: {
      const int err = ReadInto(in, kMaxEnvelopes, ReadEnvelopeRecord, gEnvelopes, gEnvelopeCount,
                               FreeEnvelope);
      if (gEnvelopeCount > 0 && gEnvelopes[0] != &gOnOffEnvelope) {
        gOnOffEnvelope = *gEnvelopes[0];
        FreeMemory(gEnvelopes[0]);
      }
      gEnvelopes[0] = &gOnOffEnvelope;
      gEnvelopeCount = std::max(gEnvelopeCount, 1);
      NamesToMenu(gEnvelopes, gEnvelopeCount, LibraryMenu::Envelopes);
      return err;
    }
    case LibraryKind::Tables: {
      const int err = ReadInto(in, kMaxTables, ReadTableRecord, gTables, gTableCount, FreeTable);
      NamesToMenu(gTables, gTableCount, LibraryMenu::Tables);
      return err;
    }
    case LibraryKind::Controllers: {
      const int err = ReadInto(in, kMaxControllers, ReadControllerRecord, gControllers,
                               gControllerCount, FreeController);
      for (int32_t i = 0; i < gControllerCount; ++i)
        SetField(gControllerNames[i + 1], BoundedField(gControllers[i]->name));
      NamesToMenu(gControllers, gControllerCount, LibraryMenu::Controllers);
      return err;
    }
    case LibraryKind::Patterns: {
      const int err = ReadInto(in, kMaxPatterns, ReadPatternRecord, gPatterns, gPatternCount,
                               FreePattern);
      NamesToMenu(gPatterns, gPatternCount, LibraryMenu::Patterns);
      if (gPatternCount == 0) CreateDefaultPattern();
      gCurrentPattern = 0;
      if (gPatternCount > 0) FillElementMenu(0);
      return err;
    }
    case LibraryKind::SampleFiles: {
      const int err = ReadInto(in, kMaxSampleFiles, ReadSampleFileRecord, gSampleFiles,
                               gSampleFileCount, FreeSampleFileRecord);
      ResetSampleLibraryView();
      return err;
    }
    case LibraryKind::MidiProcessors:
      return ReadInto(in, kMaxMidiProcessors, ReadMidiProcessorRecord, gMidiProcessors,
                      gMidiProcessorCount, FreeProcessor);
    case LibraryKind::MidiSnapshots: {
      const int err = ReadInto(in, kMaxMidiSnapshots, ReadMidiSnapshotRecord, gMidiSnapshots,
                               gMidiSnapshotCount, FreeSnapshot);
      for (int32_t i = 0; i < gMidiSnapshotCount; ++i) gMidiSnapshots[i]->inSnapSet = 0;
      NamesToMenu(gMidiSnapshots, gMidiSnapshotCount, LibraryMenu::MidiSnapshots);
      return err;
    }
  }
  return kParamErr;
}

}  // namespace

LibraryRead ReadSetupLibrary(LibraryKind kind) {
  LibraryFileIn in;
  if (!FindLibraryFile(kind, in)) {
    NameUnwrittenFile(kind);
    return LibraryRead{LibraryReadOutcome::Missing, kNoErr, FileSpec{}};
  }
  const FileSpec found = SlotOf(kind).reply.file;
  if (!CheckLibraryMagic(in, KindInfo(kind).magic)) {
    CloseLibraryFile(in);
    NameUnwrittenFile(kind);
    return LibraryRead{LibraryReadOutcome::Foreign, kNoErr, found};
  }
  const int err = ReadRecordsOf(kind, in);
  CloseLibraryFile(in);
  return LibraryRead{err == kNoErr ? LibraryReadOutcome::Whole : LibraryReadOutcome::Partly, err,
                     found};
}

namespace {

bool ReadWhole(LibraryKind kind) {
  return ReadSetupLibrary(kind).outcome == LibraryReadOutcome::Whole;
}

}  // namespace

bool ReadSetupZoneLibrary() { return ReadWhole(LibraryKind::Zones); }
bool ReadSetupEnvelopeLibrary() { return ReadWhole(LibraryKind::Envelopes); }
bool ReadSetupPatternLibrary() { return ReadWhole(LibraryKind::Patterns); }
bool ReadSetupTableLibrary() { return ReadWhole(LibraryKind::Tables); }
bool ReadSetupSampleLibrary() { return ReadWhole(LibraryKind::SampleFiles); }
bool ReadSetupMidiSnapshotLibrary() { return ReadWhole(LibraryKind::MidiSnapshots); }
bool ReadSetupControllerLibrary() { return ReadWhole(LibraryKind::Controllers); }
bool ReadSetupMidiProcessorLibrary() { return ReadWhole(LibraryKind::MidiProcessors); }
