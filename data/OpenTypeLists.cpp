// Content checks of the open dialogs' lists.
#include "data/OpenTypeLists.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "data/ByteCodec.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"
#include "platform/files/FileType.h"

namespace {

// Decides whether a file belongs in a given open dialog by looking at the file itself. Sample
// files are judged by their type code; for the others FileFitsOpenList reads the first 16 bytes,
// which hold either a Setup version number or a library magic. A file that cannot be read, or is
// too short, does not fit.
constexpr size_t kMagicBytes = 16;
constexpr int32_t kSetupVersions[] = {120303, 100402, 50802};

const char* const kAllLibraryMagics[] = {"Vorn3Zones", "Vorn3Envelopes", "Vorn3Patterns",
                                         "Vorn3Tables", "Vorn3Samples", "Vorn3MSnaps",
                                         "Vorn3Controls", "Vorn3MProcs"};

const char* LibraryMagic(int list) {
  switch (list) {
    case kOpenZones: return "Vorn3Zones";
    case kOpenEnvelopes: return "Vorn3Envelopes";
    case kOpenPatterns: return "Vorn3Patterns";
    case kOpenTables: return "Vorn3Tables";
    case kOpenSamples: return "Vorn3Samples";
    case kOpenControllers: return "Vorn3Controls";
    case kOpenMidiProcessors: return "Vorn3MProcs";
    case kOpenMidiSnapshots: return "Vorn3MSnaps";
    default: return nullptr;
  }
}

// The first 16 bytes; false when the file is shorter or unreadable.
bool ReadHead(const FileSpec& file, std::array<uint8_t, kMagicBytes>& head) {
  int fd = -1;
  // Returns without closing, since no file was opened; after a successful open, the close below
  // runs whether or not the read worked.
  if (OpenForReading(file, fd) != kNoErr) return false;
  const int err = ReadAt(fd, 0, head);
  CloseFile(fd);
  return err == kNoErr;
}

// The magic as a NUL-terminated string in its 16 bytes, NUL padded.
bool HasMagic(const std::array<uint8_t, kMagicBytes>& head, const char* magic) {
  const size_t n = std::strlen(magic);
  // The zero after the name rules out longer names that merely start alike. "Vorn3Zones" has 10
  // characters, so head[10] must be 0; a magic may have at most 15 for this index to stay inside
  // the 16 bytes.
  return std::memcmp(head.data(), magic, n) == 0 && head[n] == 0;
}

}  // namespace

bool FileFitsOpenList(int openResourceId, const FileSpec& file) {
  if (openResourceId == kOpenSampleFiles) {
    uint32_t type = 0, creator = 0;
    if (GetFileTypeAndCreator(file, type, creator) != kNoErr) return false;
    return type == kTypeAIFF || type == kTypeSd2f;
  }
  std::array<uint8_t, kMagicBytes> head{};
  if (!ReadHead(file, head)) return false;
  if (openResourceId == kOpenSetupFiles) {
    const int32_t version = ByteReader(head).I32(0);
    for (int32_t v : kSetupVersions)
      if (version == v) return true;
    return false;
  }
  if (openResourceId == kOpenLibraryFiles) {
    for (const char* magic : kAllLibraryMagics)
      if (HasMagic(head, magic)) return true;
    return false;
  }
  const char* magic = LibraryMagic(openResourceId);
  // An unknown list id gives a null magic, so no file fits it.
  return magic && HasMagic(head, magic);
}
