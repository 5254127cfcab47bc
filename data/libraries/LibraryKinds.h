// The eight kinds of library file: magic, file type, record size, maximum, reference slot,
// "Where is" list, Load Library question, name suffix, and the orders Setups read and save them.
#pragma once

#include <cstddef>
#include <cstdint>

enum class LibraryKind {
  Zones,
  Envelopes,
  Patterns,
  Tables,
  SampleFiles,
  MidiSnapshots,
  Controllers,
  MidiProcessors,
};
constexpr int kLibraryKindCount = 8;

constexpr size_t kLibraryMagicSize = 16;
constexpr size_t kLibraryHeaderSize = 20;  // the magic and the int32 count

struct LibraryKindInfo {
  LibraryKind kind;
  const char* magic;      // NUL padded to 16 bytes in the file
  uint32_t fileType;      // four-character code
  size_t recordSize;      // bytes of each record before its trailing data
  int32_t maximum;        // records the library holds at most
  int referenceSlot;      // slot of gLibraryReferences
  int openList;           // 'open' list of the "Where is" dialog
  int question;           // AskAppendOrReplace kind; 0 = never asked
  const char* suffix;     // appended to the Setup's name for the file's name
  const char* untitled;   // the name of a new Setup's file of this kind
};

// Indexed by LibraryKind.
extern const LibraryKindInfo gLibraryKinds[kLibraryKindCount];

inline const LibraryKindInfo& KindInfo(LibraryKind kind) {
  return gLibraryKinds[static_cast<int>(kind)];
}

// The order in which a Setup's readers run, and the order in which a Setup save writes them.
extern const LibraryKind gSetupReadOrder[kLibraryKindCount];
extern const LibraryKind gSetupSaveOrder[kLibraryKindCount];

// The kind whose 'open' list this is, or null.
const LibraryKindInfo* KindOfOpenList(int openList);
// The kind of a library file type, or null.
const LibraryKindInfo* KindOfFileType(uint32_t fileType);
// The kind whose magic the first 16 bytes of a file hold (compared within the 16 bytes, no
// NUL needed after a magic of 16 characters), or null.
const LibraryKindInfo* KindOfMagic(const uint8_t (&head)[kLibraryMagicSize]);
// Whether the 16 bytes hold this magic as a string: its characters, then a NUL or the end.
bool HeadHasMagic(const uint8_t (&head)[kLibraryMagicSize], const char* magic);
