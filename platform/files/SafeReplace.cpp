// Temporary files beside their targets, exchanged in one step.
#include "platform/files/SafeReplace.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files/FileErrors.h"
#include "platform/files/FileFaults.h"
#include "platform/files/FileOps.h"

namespace {

constexpr int kTempNameAttempts = 64;
// Temporary files are named ".vornx-save-<process>-<number>": recognisably the program's, and
// the process tells whether the save that made one may still be running.
constexpr char kTempPrefix[] = ".vornx-save-";
constexpr size_t kTempPrefixLength = sizeof kTempPrefix - 1;
constexpr int kMaxEntriesSearched = 100000;

// The process of a temporary file's name, or 0 for any other name.
pid_t TempFileProcess(const char* name) {
  if (std::strncmp(name, kTempPrefix, kTempPrefixLength) != 0) return 0;
  const char* digits = name + kTempPrefixLength;
  char* after = nullptr;
  errno = 0;
  const long pid = std::strtol(digits, &after, 10);
  if (errno != 0 || after == digits || *after != '-' || pid <= 0) return 0;
  for (const char* c = after + 1; *c; ++c)
    if (*c < '0' || *c > '9') return 0;
  return after[1] ? static_cast<pid_t>(pid) : 0;
}

// Removes the temporary files of saves whose process has ended (killed part-way, or a power
// loss), with their sidecars. A process still running may be saving there now: its are kept.
void RemoveStaleTempFiles(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> stale;
  int seen = 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (++seen > kMaxEntriesSearched) break;
    const pid_t pid = TempFileProcess(entry->d_name);
    if (pid != 0 && ::kill(pid, 0) != 0 && errno == ESRCH) stale.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  for (const std::string& name : stale) DeleteFile(FileSpec{folder, name});
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Swaps two names, or renames `temp` over `target` where no exchange is possible.
// Returns 0 or an errno; `exchanged` tells which of the two happened.
int SwapPaths(const std::string& temp, const std::string& target, bool& exchanged) {
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
    exchanged = true;
    return 0;
  }
  const int err = errno;
  const bool noTarget = err == ENOENT && Exists(temp) && !Exists(target);
  if (!noTarget && err != EINVAL && err != ENOSYS && err != EOPNOTSUPP) return err;
  if (::rename(temp.c_str(), target.c_str()) != 0) return errno;
  exchanged = false;
  return 0;
}

int Exchange(const FileSpec& temp, const FileSpec& target, bool carrySidecars) {
  if (const int fault = TakeExchangeFault(); fault != 0)
    return FileErrorFromErrno(fault, FileAccess::Write);
  std::string tempPath, targetPath, tempSide, targetSide;
  if (!FileSpecPath(temp, tempPath) || !FileSpecPath(target, targetPath) ||
      !FileSpecPath(SidecarSpec(temp), tempSide) || !FileSpecPath(SidecarSpec(target), targetSide))
    return kBadNameErr;
  bool exchanged = false;
  int err = SwapPaths(tempPath, targetPath, exchanged);
  if (err != 0) return FileErrorFromErrno(err, FileAccess::Write);
  if (carrySidecars) {
    const bool newHasSide = Exists(tempSide);
    const bool oldHasSide = Exists(targetSide);
    if (exchanged) {
      bool sideExchanged = false;
      if (newHasSide && oldHasSide) err = SwapPaths(tempSide, targetSide, sideExchanged);
      else if (newHasSide) err = ::rename(tempSide.c_str(), targetSide.c_str()) == 0 ? 0 : errno;
      else if (oldHasSide) err = ::rename(targetSide.c_str(), tempSide.c_str()) == 0 ? 0 : errno;
      if (err != 0) {
        // Content without its own resources would read wrongly: swap the content back.
        SwapPaths(tempPath, targetPath, exchanged);
        return FileErrorFromErrno(err, FileAccess::Write);
      }
    } else if (newHasSide) {
      if (::rename(tempSide.c_str(), targetSide.c_str()) != 0)
        return FileErrorFromErrno(errno, FileAccess::Write);
    } else if (oldHasSide) {
      // The old content is gone; its resources must not describe the new one.
      if (::unlink(targetSide.c_str()) != 0) return FileErrorFromErrno(errno, FileAccess::Write);
    }
  }
  return SyncFolder(target.folder);
}

int Replace(const FileSpec& target, std::span<const uint8_t> bytes, bool carrySidecars) {
  FileSpec temp;
  int fd = -1;
  int err = CreateSafeTempFile(target, temp, fd);
  if (err != kNoErr) return err;
  err = WriteFully(fd, bytes);
  if (err == kNoErr) err = SyncFile(fd);
  const int closeErr = CloseFile(fd);
  if (err == kNoErr) err = closeErr;
  if (err == kNoErr) err = Exchange(temp, target, carrySidecars);
  // After an exchange the temporary name holds the old content; after a rename it is gone.
  if (NameExists(temp)) DeleteFile(temp);
  return err;
}

}  // namespace

int CreateSafeTempFile(const FileSpec& target, FileSpec& temp, int& fd) {
  if (!IsSafeNameComponent(target.name)) return kBadNameErr;
  RemoveStaleTempFiles(target.folder);
  const std::string prefix = kTempPrefix + std::to_string(::getpid()) + "-";
  int err = kIoErr;
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t stamp = static_cast<uint64_t>(now.tv_nsec) + static_cast<uint64_t>(now.tv_sec) * 1000 +
                           static_cast<uint64_t>(attempt) * 7919;
    FileSpec candidate{target.folder, prefix + std::to_string(stamp % 1000000000u)};
    err = CreateFileExclusive(candidate, fd);
    if (err == kNoErr) {
      temp = std::move(candidate);
      return kNoErr;
    }
    if (err != kDuplicateFileErr) return err;
  }
  return err;
}

int ExchangeFiles(const FileSpec& temp, const FileSpec& target) {
  return Exchange(temp, target, true);
}

int ReplaceFileContents(const FileSpec& target, std::span<const uint8_t> bytes) {
  return Replace(target, bytes, true);
}

int ReplaceWithoutSidecar(const FileSpec& target, std::span<const uint8_t> bytes) {
  return Replace(target, bytes, false);
}
