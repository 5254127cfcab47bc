// Alias bytes: "VXAL", version 1, total size, device, inode, path length, path (big-endian).
#include "platform/files/Alias.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/files/FileErrors.h"

namespace {

constexpr uint8_t kMagic[4] = {'V', 'X', 'A', 'L'};
constexpr uint16_t kVersion = 1;
constexpr size_t kHeaderBytes = 26;
// A folder larger than this is not searched for a renamed file.
constexpr int kMaxEntriesSearched = 100000;

void PutBE(std::vector<uint8_t>& b, uint64_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint64_t GetBE(std::span<const uint8_t> b, size_t at, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | b[at + i];
  return v;
}

// Looks in the folder for the entry with this device and inode.
bool FindByInode(const std::string& folder, uint64_t device, uint64_t inode, std::string& name) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return false;
  bool found = false;
  int seen = 0;
  while (dirent* entry = ::readdir(dir)) {
    if (++seen > kMaxEntriesSearched) break;
    if (static_cast<uint64_t>(entry->d_ino) != inode) continue;
    if (!IsSafeNameComponent(entry->d_name)) continue;
    struct stat st {};
    const std::string path = (folder == "/" ? "" : folder) + "/" + entry->d_name;
    if (::stat(path.c_str(), &st) == 0 && static_cast<uint64_t>(st.st_dev) == device &&
        static_cast<uint64_t>(st.st_ino) == inode && S_ISREG(st.st_mode)) {
      name = entry->d_name;
      found = true;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace

int MakeAlias(const FileSpec& file, std::vector<uint8_t>& alias) {
  std::string path;
  if (!FileSpecPath(file, path)) return kBadNameErr;
  if (kHeaderBytes + path.size() > kMaxAliasBytes) return kBadNameErr;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return FileErrorFromErrno(errno, FileAccess::Read);
  std::vector<uint8_t> b(kMagic, kMagic + 4);
  PutBE(b, kVersion, 2);
  PutBE(b, kHeaderBytes + path.size(), 2);
  PutBE(b, static_cast<uint64_t>(st.st_dev), 8);
  PutBE(b, static_cast<uint64_t>(st.st_ino), 8);
  PutBE(b, path.size(), 2);
  b.insert(b.end(), path.begin(), path.end());
  alias = std::move(b);
  return kNoErr;
}

AliasResolution ResolveAlias(std::span<const uint8_t> alias, FileSpec& out) {
  if (alias.size() < kHeaderBytes || std::memcmp(alias.data(), kMagic, 4) != 0)
    return AliasResolution::NotFound;
  const size_t total = static_cast<size_t>(GetBE(alias, 6, 2));
  const size_t pathBytes = static_cast<size_t>(GetBE(alias, 24, 2));
  if (GetBE(alias, 4, 2) != kVersion || total > alias.size() || kHeaderBytes + pathBytes != total)
    return AliasResolution::NotFound;
  const uint64_t device = GetBE(alias, 8, 8);
  const uint64_t inode = GetBE(alias, 16, 8);
  const std::string path(reinterpret_cast<const char*>(alias.data() + kHeaderBytes), pathBytes);
  FileSpec location;
  if (!FileSpecFromPath(path, location)) return AliasResolution::NotFound;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    out = location;
    const bool same = static_cast<uint64_t>(st.st_dev) == device &&
                      static_cast<uint64_t>(st.st_ino) == inode;
    return same ? AliasResolution::Found : AliasResolution::Changed;
  }
  std::string renamed;
  if (FindByInode(location.folder, device, inode, renamed)) {
    out = FileSpec{location.folder, renamed};
    return AliasResolution::Changed;
  }
  return AliasResolution::NotFound;
}
