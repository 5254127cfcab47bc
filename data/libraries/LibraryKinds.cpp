// The table of library file kinds.
#include "data/libraries/LibraryKinds.h"

#include <cstring>

#include "data/files/OpenTypeLists.h"
#include "platform/files/FileType.h"

// Describes each kind of library file in one static table and finds its rows by 'open' list, file
// type or magic. KindInfo indexes the table by enum value, so the rows must stay in the order of
// LibraryKind. The lookups return pointers into the table, which stay valid for the whole run and
// are not to be freed.
const LibraryKindInfo gLibraryKinds[kLibraryKindCount] = {
    {LibraryKind::Zones, "Vorn3Zones", FourCharCode("ZnVV"), 1096, 2048, 0, kOpenZones, 1,
     " Zones", "Untitled Zones"},
    {LibraryKind::Envelopes, "Vorn3Envelopes", FourCharCode("EnVV"), 124, 128, 1, kOpenEnvelopes,
     2, " Envelopes", "Untitled Envelopes"},
    {LibraryKind::Patterns, "Vorn3Patterns", FourCharCode("PtVV"), 2640, 128, 2, kOpenPatterns, 3,
     " Patterns", "Untitled Patterns"},
    {LibraryKind::Tables, "Vorn3Tables", FourCharCode("TbVV"), 24, 256, 3, kOpenTables, 4,
     " Tables", "Untitled Tables"},
    {LibraryKind::SampleFiles, "Vorn3Samples", FourCharCode("SmVV"), 156, 4096, 4, kOpenSamples,
     0, " Samples", "Untitled Samples"},
    {LibraryKind::MidiSnapshots, "Vorn3MSnaps", FourCharCode("SnVV"), 16408, 128, 5,
     kOpenMidiSnapshots, 0, " MSnapshots", "Untitled M. Snapshots"},
    {LibraryKind::Controllers, "Vorn3Controls", FourCharCode("CtVV"), 120, 100, 6,
     kOpenControllers, 5, " Controllers", "Untitled Controllers"},
    {LibraryKind::MidiProcessors, "Vorn3MProcs", FourCharCode("MpVV"), 324, 100, 8,
     kOpenMidiProcessors, 0, " MProcessors", "Untitled M. Process"},
};

// Names each kind once, with Zones last. A kind left out would leave a zero element, which is
// LibraryKind::Zones again.
const LibraryKind gSetupReadOrder[kLibraryKindCount] = {
    LibraryKind::Tables,      LibraryKind::Envelopes,      LibraryKind::Controllers,
    LibraryKind::Patterns,    LibraryKind::SampleFiles,    LibraryKind::MidiProcessors,
    LibraryKind::MidiSnapshots, LibraryKind::Zones};

// The same eight kinds in another order, with Zones first; a new kind must be added to both lists.
const LibraryKind gSetupSaveOrder[kLibraryKindCount] = {
    LibraryKind::Zones,       LibraryKind::Envelopes,   LibraryKind::Patterns,
    LibraryKind::Tables,      LibraryKind::Controllers, LibraryKind::SampleFiles,
    LibraryKind::MidiProcessors, LibraryKind::MidiSnapshots};

const LibraryKindInfo* KindOfOpenList(int openList) {
  for (const LibraryKindInfo& info : gLibraryKinds)
    if (info.openList == openList) return &info;
  return nullptr;
}

const LibraryKindInfo* KindOfFileType(uint32_t fileType) {
  for (const LibraryKindInfo& info : gLibraryKinds)
    if (info.fileType == fileType) return &info;
  return nullptr;
}

bool HeadHasMagic(const uint8_t (&head)[kLibraryMagicSize], const char* magic) {
  const size_t n = std::strlen(magic);
  // Compared as a string ending at the first NUL, or at the 16th byte.
  if (n > kLibraryMagicSize || std::memcmp(head, magic, n) != 0) return false;
  // The length is tested first because head[16] would lie outside the array. For "Vorn3Zones"
  // head[10] must be 0, so a file starting "Vorn3Zones2" is refused.
  return n == kLibraryMagicSize || head[n] == 0;
}

// At most one row can match, because the magics differ and each must end where the stored string
// ends.
const LibraryKindInfo* KindOfMagic(const uint8_t (&head)[kLibraryMagicSize]) {
  for (const LibraryKindInfo& info : gLibraryKinds)
    if (HeadHasMagic(head, info.magic)) return &info;
  return nullptr;
}
