// Alias bytes: "VXAL", version, total size, device, inode, path length, path (big-endian);
// version 2 adds the length and bytes of the path relative to the folder it was made from.
#include "platform/files/Alias.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/files/FileErrors.h"

namespace {

// Packs a file's path, device and inode into a byte record and later turns such a record back into
// a FileSpec. MakeAlias appends the fields with PutBE; ResolveAlias reads them back with GetBE and
// checks that the lengths add up before it looks at the disk. Files found by path go through
// FoundAt, which compares their identity with the recorded one, and FindByInode is the last
// resort.
constexpr uint8_t kMagic[4] = {'V', 'X', 'A', 'L'};
constexpr uint16_t kPathOnly = 1;
constexpr uint16_t kWithRelative = 2;
// Magic 4, version 2, total 2, device 8, inode 8 and path length 2 make 26; the path follows
// directly.
constexpr size_t kHeaderBytes = 26;
// A folder larger than this is not searched for a renamed file.
constexpr int kMaxEntriesSearched = 100000;

// Highest byte first: 300 in 2 bytes is appended as 1, 44. Bits above the given width are lost.
void PutBE(std::vector<uint8_t>& b, uint64_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Does no bounds check; ResolveAlias compares the sizes before each read.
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
    // The number in the directory entry is a cheap filter that spares a stat for the other names.
    // The stat below still has to confirm it, since an inode number is unique only within one
    // device.
    if (static_cast<uint64_t>(entry->d_ino) != inode) continue;
    if (!IsSafeNameComponent(entry->d_name)) continue;
    struct stat st {};
    // The root folder already is a slash, so it is dropped to get "/name" and not "//name".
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

bool IsRegularFile(const std::string& path, struct stat& st) {
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Writes `out` only once the path has proved expressible as a FileSpec, so NotFound leaves it
// untouched.
AliasResolution FoundAt(const std::string& path, const struct stat& st, uint64_t device,
                        uint64_t inode, FileSpec& out) {
  FileSpec location;
  if (!FileSpecFromPath(path, location)) return AliasResolution::NotFound;
  out = location;
  const bool same = static_cast<uint64_t>(st.st_dev) == device &&
                    static_cast<uint64_t>(st.st_ino) == inode;
  return same ? AliasResolution::Found : AliasResolution::Changed;
}

}  // namespace

int MakeAlias(const FileSpec& file, std::vector<uint8_t>& alias, const std::string& fromFolder) {
  std::string path;
  if (!FileSpecPath(file, path)) return kBadNameErr;
  // Works on the text of the paths alone: /a/b/x seen from /a/c becomes ../b/x.
  const std::string relative =
      fromFolder.empty()
          ? std::string()
          : std::filesystem::path(path).lexically_relative(fromFolder).generic_string();
  // The total is stored in 2 bytes, whose largest value is kMaxAliasBytes; the added 2 is the
  // length field of the relative path.
  if (kHeaderBytes + path.size() + 2 + relative.size() > kMaxAliasBytes) return kBadNameErr;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return FileErrorFromErrno(errno, FileAccess::Read);
  std::vector<uint8_t> b(kMagic, kMagic + 4);
  PutBE(b, kWithRelative, 2);
  PutBE(b, kHeaderBytes + path.size() + 2 + relative.size(), 2);
  PutBE(b, static_cast<uint64_t>(st.st_dev), 8);
  PutBE(b, static_cast<uint64_t>(st.st_ino), 8);
  PutBE(b, path.size(), 2);
  b.insert(b.end(), path.begin(), path.end());
  PutBE(b, relative.size(), 2);
  b.insert(b.end(), relative.begin(), relative.end());
  alias = std::move(b);
  return kNoErr;
}

AliasResolution ResolveAlias(std::span<const uint8_t> alias, FileSpec& out,
                             const std::string& fromFolder) {
  if (alias.size() < kHeaderBytes || std::memcmp(alias.data(), kMagic, 4) != 0)
    return AliasResolution::NotFound;
  const uint64_t version = GetBE(alias, 4, 2);
  const size_t total = static_cast<size_t>(GetBE(alias, 6, 2));
  const size_t pathBytes = static_cast<size_t>(GetBE(alias, 24, 2));
  // Bytes after the recorded total are ignored, but the parts must fill the total exactly. In
  // version 2 a 10-byte path puts the relative length at 36, and 5 relative bytes then require a
  // total of 43.
  if (total > alias.size() || kHeaderBytes + pathBytes > total) return AliasResolution::NotFound;
  std::string relative;
  if (version == kWithRelative) {
    const size_t at = kHeaderBytes + pathBytes;
    if (at + 2 > total) return AliasResolution::NotFound;
    const size_t relativeBytes = static_cast<size_t>(GetBE(alias, at, 2));
    if (at + 2 + relativeBytes != total) return AliasResolution::NotFound;
    relative.assign(reinterpret_cast<const char*>(alias.data() + at + 2), relativeBytes);
  } else if (version != kPathOnly || kHeaderBytes + pathBytes != total) {
    return AliasResolution::NotFound;
  }
  const uint64_t device = GetBE(alias, 8, 8);
  const uint64_t inode = GetBE(alias, 16, 8);
  const std::string path(reinterpret_cast<const char*>(alias.data() + kHeaderBytes), pathBytes);
  struct stat st {};
  if (!fromFolder.empty() && !relative.empty()) {
    const std::string beside =
        (std::filesystem::path(fromFolder) / relative).lexically_normal().string();
    // A copied folder's files have inodes of their own, so they come back as Changed, and the
    // original at the recorded path is not considered.
    if (IsRegularFile(beside, st)) return FoundAt(beside, st, device, inode, out);
  }
  FileSpec location;
  if (!FileSpecFromPath(path, location)) return AliasResolution::NotFound;
  if (IsRegularFile(path, st)) return FoundAt(path, st, device, inode, out);
  std::string renamed;
  // No regular file is left at the recorded path. A match here is the recorded file under another
  // name, hence Changed.
  if (FindByInode(location.folder, device, inode, renamed)) {
    out = FileSpec{location.folder, renamed};
    return AliasResolution::Changed;
  }
  return AliasResolution::NotFound;
}
