// Bounded reading of library files.
#include "data/libraries/LibraryFileIn.h"

#include "data/codecs/ByteCodec.h"
#include "data/files/FileErrorAlert.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"

// Reads a library file through a descriptor, a size and an offset that moves only after a read or
// skip succeeds. The file is opened first, then the magic check starts at offset 0 and leaves 16,
// where the count is read. `in` is assigned only when both opening and sizing worked, so a failure
// leaves it unchanged.
int OpenLibraryFile(const FileSpec& file, LibraryFileIn& in) {
  LibraryFileIn opened;
  int err = OpenForReading(file, opened.fd);
  if (err != kNoErr) return err;
  err = FileSizeOf(opened.fd, opened.size);
  if (err != kNoErr) {
    CloseFile(opened.fd);
    return err;
  }
  in = opened;
  return kNoErr;
}

void CloseLibraryFile(LibraryFileIn& in) {
  if (in.fd >= 0) CloseFile(in.fd);
  // Makes a second close of the same file do nothing.
  in.fd = -1;
}

int ReadLibraryBytes(LibraryFileIn& in, std::span<uint8_t> bytes) {
  // With 10 bytes left, a request for 16 fails here and the offset stays put.
  if (bytes.size() > RemainingBytes(in)) return kEofErr;
  const int err = ReadAt(in.fd, in.offset, bytes);
  if (err == kNoErr) in.offset += bytes.size();
  return err;
}

int SkipLibraryBytes(LibraryFileIn& in, uint64_t count) {
  if (count > RemainingBytes(in)) return kEofErr;
  in.offset += count;
  return kNoErr;
}

bool CheckLibraryMagic(LibraryFileIn& in, const char* magic) {
  uint8_t head[kLibraryMagicSize] = {};
  in.offset = 0;
  const int err = ReadLibraryBytes(in, head);
  if (err != kNoErr) {
    ShowFileErrorAlert(err);
    return false;
  }
  return HeadHasMagic(head, magic);
}

int ReadLibraryCount(LibraryFileIn& in, int32_t& count) {
  uint8_t bytes[4] = {};
  const int err = ReadLibraryBytes(in, bytes);
  if (err != kNoErr) return err;
  const int32_t stored = ByteReader(bytes).I32(0);
  count = stored < 0 ? 0 : stored;
  return kNoErr;
}
