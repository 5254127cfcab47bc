// File types from sidecars and from content.
#include "platform/files/FileType.h"

#include <sys/stat.h>

#include <array>
#include <cstring>
#include <string>

#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"
#include "platform/files/Sidecar.h"

namespace {

// Finds a file's type and creator in its sidecar, falling back to the first bytes of its content,
// and stores them by rewriting the sidecar. Both directions treat the codes as big-endian 32-bit
// numbers in the first eight bytes of the Finder information. A sidecar whose type is 0 counts as
// having none, and its creator is then dropped too.
uint32_t Get32(const uint8_t* b) {
  return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]};
}

void Put32(uint8_t* b, uint32_t v) {
  b[0] = static_cast<uint8_t>(v >> 24);
  b[1] = static_cast<uint8_t>(v >> 16);
  b[2] = static_cast<uint8_t>(v >> 8);
  b[3] = static_cast<uint8_t>(v);
}

uint32_t TypeFromContent(const FileSpec& location) {
  int fd = -1;
  if (OpenForReading(location, fd) != kNoErr) return 0;
  std::array<uint8_t, 12> head{};
  // A file shorter than twelve bytes fails this read and so gets type 0, not an error.
  const int err = ReadAt(fd, 0, head);
  CloseFile(fd);
  if (err != kNoErr) return 0;
  const uint32_t form = Get32(head.data() + 8);
  if (std::memcmp(head.data(), "FORM", 4) == 0 &&
      (form == FourCharCode("AIFF") || form == FourCharCode("AIFC")))
    return kTypeAIFF;
  if (std::memcmp(head.data(), "RIFF", 4) == 0 && form == kTypeWAVE) return kTypeWAVE;
  return 0;
}

}  // namespace

int GetFileTypeAndCreator(const FileSpec& location, uint32_t& type, uint32_t& creator) {
  std::string path;
  if (!FileSpecPath(location, path)) return kBadNameErr;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return FileErrorFromErrno(errno, FileAccess::Read);
  Sidecar sidecar;
  if (ReadSidecar(location, sidecar) == SidecarRead::Present && sidecar.hasFinderInfo &&
      Get32(sidecar.finderInfo.data()) != 0) {
    type = Get32(sidecar.finderInfo.data());
    creator = Get32(sidecar.finderInfo.data() + 4);
    return kNoErr;
  }
  type = S_ISREG(st.st_mode) ? TypeFromContent(location) : 0;
  creator = 0;
  return kNoErr;
}

int SetFileTypeAndCreator(const FileSpec& location, uint32_t type, uint32_t creator) {
  Sidecar sidecar;
  int error = kNoErr;
  const SidecarRead read = ReadSidecar(location, sidecar, &error);
  // A sidecar that cannot be read ends the call, because writing a fresh one would lose a resource
  // fork that may be in it. An absent or damaged one is replaced by a new sidecar.
  if (read == SidecarRead::Failed) return error;
  if (read != SidecarRead::Present) sidecar = Sidecar{};
  sidecar.hasFinderInfo = true;
  Put32(sidecar.finderInfo.data(), type);
  Put32(sidecar.finderInfo.data() + 4, creator);
  return WriteSidecar(location, sidecar);
}
