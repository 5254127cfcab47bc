// File references and fork sizes on top of the platform file layer.
#include "data/files/FileSystemHelpers.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/files/FileErrors.h"
#include "platform/files/Sidecar.h"

namespace {

// Answers questions about items on disk with stat and keeps references to them as plain locations.
// Each reference call goes through StatItem, which builds the path and turns errno into a file
// result, so a renamed or deleted item shows up as an error when the reference is next used.
// Outputs are written only once the checks have passed.
int StatItem(const FileSpec& item, struct stat& st) {
  std::string path;
  if (!FileSpecPath(item, path)) return kBadNameErr;
  if (::stat(path.c_str(), &st) != 0) return FileErrorFromErrno(errno, FileAccess::Read);
  return kNoErr;
}

}  // namespace

void CopyPascalString(std::span<const uint8_t> source, std::span<uint8_t> destination) {
  if (source.empty() || destination.empty()) return;
  // The guard above keeps both subtractions from wrapping. With a length byte of 10, an 8-byte
  // source and a 6-byte destination this gives min(10, 7, 5) = 5; destination bytes past the copy
  // keep their old content.
  const size_t length = std::min({size_t{source[0]}, source.size() - 1, destination.size() - 1});
  destination[0] = static_cast<uint8_t>(length);
  std::copy_n(source.begin() + 1, length, destination.begin() + 1);
}

int FSSpecFromFSRef(const FSRef& ref, FileSpec* location) {
  if (!location) return kParamErr;
  struct stat st {};
  if (const int err = StatItem(ref.location, st); err != kNoErr) return err;
  *location = ref.location;
  return kNoErr;
}

int MakeFSRef(const FileSpec& item, FSRef* ref) {
  if (!ref) return kParamErr;
  struct stat st {};
  if (const int err = StatItem(item, st); err != kNoErr) return err;
  ref->location = item;
  return kNoErr;
}

int GetNodeIdAndKind(const FSRef& ref, uint64_t* nodeId, bool* isFolder) {
  struct stat st {};
  if (const int err = StatItem(ref.location, st); err != kNoErr) return err;
  if (nodeId) *nodeId = static_cast<uint64_t>(st.st_ino);
  if (isFolder) *isFolder = S_ISDIR(st.st_mode);
  return kNoErr;
}

int GetForkSizes(const FSRef& ref, uint64_t* dataSize, uint64_t* resourceSize) {
  struct stat st {};
  if (const int err = StatItem(ref.location, st); err != kNoErr) return err;
  if (S_ISDIR(st.st_mode)) return kNotAFileErr;
  uint64_t forkBytes = 0;
  // The sidecar is read before either output is stored, so a failed read changes neither; no
  // sidecar counts as a fork of 0 bytes.
  if (resourceSize) {
    Sidecar sidecar;
    int error = kNoErr;
    const SidecarRead read = ReadSidecar(ref.location, sidecar, &error);
    if (read == SidecarRead::Failed) return error;
    if (read == SidecarRead::Present) forkBytes = sidecar.resourceFork.size();
  }
  if (dataSize) *dataSize = static_cast<uint64_t>(st.st_size);
  if (resourceSize) *resourceSize = forkBytes;
  return kNoErr;
}
