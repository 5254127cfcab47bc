// Content checks of the open dialogs' lists.
#include "data/files/OpenTypeLists.h"

#include "data/codecs/ByteCodec.h"
#include "data/libraries/LibraryKinds.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"
#include "platform/files/FileType.h"

namespace {

// Decides whether a chosen file suits an open list by looking at its type or its first bytes.
// Sample files go by type alone; for the other lists the head is read once and compared with Setup
// versions or library magics.
constexpr int32_t kSetupVersions[] = {120303, 100402, 50802};

// The first 16 bytes; false when the file is shorter or unreadable.
bool ReadHead(const FileSpec& file, uint8_t (&head)[kLibraryMagicSize]) {
  int fd = -1;
  if (OpenForReading(file, fd) != kNoErr) return false;
  const int err = ReadAt(fd, 0, head);
  CloseFile(fd);
  return err == kNoErr;
}

}  // namespace

bool FileFitsOpenList(int openResourceId, const FileSpec& file) {
  if (openResourceId == kOpenSampleFiles) {
    uint32_t type = 0, creator = 0;
    if (GetFileTypeAndCreator(file, type, creator) != kNoErr) return false;
    return type == kTypeAIFF || type == kTypeSd2f;
  }
  uint8_t head[kLibraryMagicSize] = {};
  if (!ReadHead(file, head)) return false;
  if (openResourceId == kOpenSetupFiles) {
    const int32_t version = ByteReader(head).I32(0);
    for (int32_t v : kSetupVersions)
      if (version == v) return true;
    return false;
  }
  // The general library list takes the magic of whichever kind matches; the lists after it accept
  // one kind each, and a number without a kind ends as false.
  if (openResourceId == kOpenLibraryFiles) return KindOfMagic(head) != nullptr;
  const LibraryKindInfo* kind = KindOfOpenList(openResourceId);
  return kind && HeadHasMagic(head, kind->magic);
}
