// AppleDouble version 2: a 26-byte header, 12-byte entry descriptors, then the entries' data.
#include "platform/files/Sidecar.h"

#include <unistd.h>

#include <algorithm>

#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"
#include "platform/files/SafeReplace.h"

namespace {

// Turns the bytes of an AppleDouble sidecar into a Sidecar and back. Reading goes from
// ReadSidecar, which opens the file and limits its size, to ParseSidecar, which checks the header
// and entries; writing goes from BuildSidecar through the temporary-file replace. Numbers are
// stored big-endian whatever the processor. Entries other than the Finder information and the
// resource fork are skipped on reading, so a read followed by a write drops them.
constexpr uint32_t kMagic = 0x00051607;
constexpr uint32_t kVersion2 = 0x00020000;
constexpr size_t kHeaderBytes = 26;
constexpr size_t kEntryBytes = 12;
constexpr uint32_t kResourceForkEntry = 2;
constexpr uint32_t kFinderInfoEntry = 9;

// Does no bounds check: the caller must have made sure that four bytes lie at `at`.
uint32_t Get32(std::span<const uint8_t> b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
         uint32_t{b[at + 3]};
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
}

}  // namespace

SidecarRead ParseSidecar(std::span<const uint8_t> bytes, Sidecar& out) {
  if (bytes.size() < kHeaderBytes || bytes.size() > kMaxSidecarBytes) return SidecarRead::Damaged;
  if (Get32(bytes, 0) != kMagic || Get32(bytes, 4) != kVersion2) return SidecarRead::Damaged;
  const size_t count = (size_t{bytes[24]} << 8) | bytes[25];
  // Checks the whole entry table once, so the loop can read each descriptor without a check of its
  // own; two entries need 26 + 2 * 12 = 50 bytes.
  if (kHeaderBytes + count * kEntryBytes > bytes.size()) return SidecarRead::Damaged;
  Sidecar scratch;
  for (size_t i = 0; i < count; ++i) {
    const size_t at = kHeaderBytes + i * kEntryBytes;
    const uint32_t id = Get32(bytes, at);
    const uint64_t offset = Get32(bytes, at + 4);
    const uint64_t length = Get32(bytes, at + 8);
    // The sum is taken in 64 bits: an offset of 0xFFFFFFF0 and a length of 0x20 would wrap to 0x10
    // in 32 bits and pass.
    if (offset + length > bytes.size()) return SidecarRead::Damaged;
    const auto data = bytes.subspan(static_cast<size_t>(offset), static_cast<size_t>(length));
    // When an id occurs twice, the first entry is kept.
    if (id == kFinderInfoEntry && !scratch.hasFinderInfo) {
      // Mac systems pad this entry with extended attributes; the first 32 bytes are the info.
      scratch.hasFinderInfo = true;
      // A shorter entry is accepted, and the bytes it does not fill stay zero.
      const size_t n = data.size() < scratch.finderInfo.size() ? data.size() : scratch.finderInfo.size();
      std::copy_n(data.begin(), n, scratch.finderInfo.begin());
    } else if (id == kResourceForkEntry && !scratch.hasResourceFork) {
      scratch.hasResourceFork = true;
      scratch.resourceFork.assign(data.begin(), data.end());
    }
  }
  out = std::move(scratch);
  return SidecarRead::Present;
}

std::vector<uint8_t> BuildSidecar(const Sidecar& sidecar) {
  const uint32_t count = (sidecar.hasFinderInfo ? 1 : 0) + (sidecar.hasResourceFork ? 1 : 0);
  std::vector<uint8_t> b;
  Put32(b, kMagic);
  Put32(b, kVersion2);
  b.resize(b.size() + 16, 0);  // filler
  b.push_back(0);
  b.push_back(static_cast<uint8_t>(count));
  // Data starts right after the descriptors: with both entries the Finder information is at 50 and
  // the resource fork at 50 + 32 = 82; with one entry its data is at 38.
  uint32_t offset = static_cast<uint32_t>(kHeaderBytes + count * kEntryBytes);
  if (sidecar.hasFinderInfo) {
    Put32(b, kFinderInfoEntry);
    Put32(b, offset);
    Put32(b, static_cast<uint32_t>(sidecar.finderInfo.size()));
    offset += static_cast<uint32_t>(sidecar.finderInfo.size());
  }
  if (sidecar.hasResourceFork) {
    Put32(b, kResourceForkEntry);
    Put32(b, offset);
    Put32(b, static_cast<uint32_t>(sidecar.resourceFork.size()));
  }
  if (sidecar.hasFinderInfo) b.insert(b.end(), sidecar.finderInfo.begin(), sidecar.finderInfo.end());
  if (sidecar.hasResourceFork)
    b.insert(b.end(), sidecar.resourceFork.begin(), sidecar.resourceFork.end());
  return b;
}

SidecarRead ReadSidecar(const FileSpec& file, Sidecar& out, int* error) {
  const auto failed = [&](int err) {
    if (error) *error = err;
    return SidecarRead::Failed;
  };
  int fd = -1;
  const int openErr = OpenForReading(SidecarSpec(file), fd);
  if (openErr == kFileNotFoundErr) return SidecarRead::Absent;
  if (openErr != kNoErr) return failed(openErr);
  uint64_t size = 0;
  int err = FileSizeOf(fd, size);
  if (err != kNoErr) {
    CloseFile(fd);
    return failed(err);
  }
  // The size is checked before the buffer is allocated, so a huge file costs no memory.
  if (size > kMaxSidecarBytes) {
    CloseFile(fd);
    return SidecarRead::Damaged;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  err = ReadAt(fd, 0, bytes);
  CloseFile(fd);
  if (err != kNoErr) return failed(err);
  return ParseSidecar(bytes, out);
}

int WriteSidecar(const FileSpec& file, const Sidecar& sidecar) {
  return ReplaceWithoutSidecar(SidecarSpec(file), BuildSidecar(sidecar));
}
