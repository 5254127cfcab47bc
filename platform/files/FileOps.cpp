// File system calls behind FileSpecs, with errno turned into result codes.
#include "platform/files/FileOps.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/files/FileErrors.h"
#include "platform/files/FileFaults.h"
#include "platform/realtime/EngineLock.h"

namespace {

// Wraps POSIX file calls so that callers get result codes, with errno translated by Fail right
// after the failing call. The open functions give the caller a descriptor to end with CloseFile,
// and the read, write and sync functions work on it. MoveFile goes through MoveOne, which tries
// RenameNoReplace and falls back to CopyFile and unlink between file systems. A file and its
// sidecar are deleted and moved as a pair. Folders are synced after files are created, deleted or
// moved, but a failed folder sync does not fail the operation.
int Fail(FileAccess access) { return FileErrorFromErrno(errno, access); }

// `fd` is set on success only. The process umask narrows the mode 0666, and O_CLOEXEC keeps the
// descriptor out of programs started by exec.
int Open(const FileSpec& location, int flags, int& fd, FileAccess access) {
  std::string path;
  if (!FileSpecPath(location, path)) return kBadNameErr;
  const int f = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (f < 0) return Fail(access);
  fd = f;
  return kNoErr;
}

// Opens an existing file, refusing anything but a regular file before a blocking open: a FIFO
// or a device in a file's place would otherwise wait for a writer for ever. The open itself
// does not block either, in case the name changes kind between the look and the open.
int OpenExisting(const FileSpec& location, int flags, int& fd, FileAccess access) {
  std::string path;
  if (!FileSpecPath(location, path)) return kBadNameErr;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return Fail(access);
  if (!S_ISREG(st.st_mode)) return kNotAFileErr;
  const int f = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
  if (f < 0) return Fail(access);
  // fstat examines the opened file itself, whatever the name refers to by now. F_SETFL then drops
  // O_NONBLOCK so that later calls block normally; the access mode is masked out because F_SETFL
  // cannot change it.
  if (::fstat(f, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(f, F_SETFL, flags & ~O_ACCMODE) != 0) {
    ::close(f);
    return kNotAFileErr;
  }
  fd = f;
  return kNoErr;
}

// Copies one file to a new name, synced; the copy is removed again when anything fails.
int CopyFile(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return Fail(FileAccess::Read);
  struct stat st {};
  if (::fstat(in, &st) != 0) {
    // The code is taken before close, which may overwrite errno.
    const int err = Fail(FileAccess::Read);
    ::close(in);
    return err;
  }
  // O_EXCL turns an existing target into an error, and that error returns before the clean-up
  // unlink, so a file that was already there is not removed. The permission bits come from the
  // source, less the umask.
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                         st.st_mode & 07777);
  if (out < 0) {
    const int err = Fail(FileAccess::Write);
    ::close(in);
    return err;
  }
  std::vector<uint8_t> chunk(1 << 16);
  int err = kNoErr;
  for (;;) {
    const ssize_t got = ::read(in, chunk.data(), chunk.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      err = Fail(FileAccess::Read);
      break;
    }
    if (got == 0) break;
    err = WriteFully(out, std::span<const uint8_t>(chunk.data(), static_cast<size_t>(got)));
    if (err != kNoErr) break;
  }
  if (err == kNoErr) err = SyncFile(out);
  ::close(in);
  // Some file systems report a delayed write error only at close, so its result counts, unless an
  // earlier error is already held.
  if (::close(out) != 0 && err == kNoErr) err = Fail(FileAccess::Write);
  if (err != kNoErr) ::unlink(to.c_str());
  return err;
}

// Moves one name; the target must not exist.
int MoveOne(const std::string& from, const std::string& to) {
  const int err = RenameNoReplace(from, to);
  // Only a file system boundary leads to the copy. CopyFile syncs its output, so the content has
  // been flushed before the original is unlinked.
  if (err != kDifferentVolumeErr) return err;
  const int copied = CopyFile(from, to);
  if (copied != kNoErr) return copied;
  // If the original cannot be removed, the copy is, so that the file does not end up under both
  // names.
  if (::unlink(from.c_str()) != 0) {
    const int unlinkErr = Fail(FileAccess::Write);
    ::unlink(to.c_str());
    return unlinkErr;
  }
  return kNoErr;
}

// lstat does not follow links, so a symbolic link with a missing target still counts as a taken
// name.
bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

int CreateFileExclusive(const FileSpec& location, int& fd) {
  AssertEngineNotHeld();
  const int err = Open(location, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, fd, FileAccess::Write);
  if (err == kNoErr) SyncFolder(location.folder);
  return err;
}

int OpenForReading(const FileSpec& location, int& fd) {
  AssertEngineNotHeld();
  return OpenExisting(location, O_RDONLY, fd, FileAccess::Read);
}

int OpenForWriting(const FileSpec& location, int& fd) {
  AssertEngineNotHeld();
  return OpenExisting(location, O_RDWR, fd, FileAccess::Write);
}

// With `create`, a new file gets mode 0600, for its owner only. O_EXCL tells a new file from a
// present one: EEXIST alone falls through to the plain open, and the present file keeps its mode.
int OpenPrivateFile(const FileSpec& location, bool create, int& fd) {
  AssertEngineNotHeld();
  std::string path;
  if (!FileSpecPath(location, path)) return kBadNameErr;
  if (create) {
    const int made = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (made >= 0) {
      fd = made;
      SyncFolder(location.folder);
      return kNoErr;
    }
    if (errno != EEXIST) return Fail(FileAccess::Write);
  }
  const int f = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  // With O_NOFOLLOW, a symbolic link in the file's place makes open fail with ELOOP.
  if (f < 0) return errno == ELOOP ? kNotAFileErr : Fail(FileAccess::Write);
  struct stat st {};
  if (::fstat(f, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(f, F_SETFL, 0) != 0) {
    ::close(f);
    return kNotAFileErr;
  }
  fd = f;
  return kNoErr;
}

int CloseFile(int fd) {
  return ::close(fd) == 0 ? kNoErr : Fail(FileAccess::Write);
}

// A write may take fewer bytes than offered: if 60 of 100 go out, the next round offers 40 from
// offset 60. The fault plan is asked before each write call, so a planned failure can strike with
// part of the bytes already in the file.
int WriteFully(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    if (const int fault = TakeWriteFault(); fault != 0)
      return FileErrorFromErrno(fault, FileAccess::Write);
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      return Fail(FileAccess::Write);
    }
    done += static_cast<size_t>(put);
  }
  return kNoErr;
}

// Reaching the end of the file is no error here; the caller sees it as `got` smaller than the
// span. `got` is also valid after a failure and counts what arrived before it.
int ReadUpTo(int fd, std::span<uint8_t> bytes, size_t& got) {
  got = 0;
  if (const int fault = TakeReadFault(); fault != 0) return FileErrorFromErrno(fault, FileAccess::Read);
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(FileAccess::Read);
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return kNoErr;
}

int ReadFully(int fd, std::span<uint8_t> bytes) {
  size_t got = 0;
  if (const int err = ReadUpTo(fd, bytes, got); err != kNoErr) return err;
  // A short count means the file ended: asking for 10 bytes with 6 left gives kEofErr, with those
  // 6 already in the buffer and the position past them.
  return got == bytes.size() ? kNoErr : kEofErr;
}

// pread leaves the descriptor's position alone, so this can be mixed with ReadUpTo and WriteFully.
// Unlike ReadUpTo it does not ask the fault plan.
int ReadAt(int fd, uint64_t offset, std::span<uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done,
                                static_cast<off_t>(offset + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      return Fail(FileAccess::Read);
    }
    if (got == 0) return kEofErr;
    done += static_cast<size_t>(got);
  }
  return kNoErr;
}

int FileSizeOf(int fd, uint64_t& size) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return Fail(FileAccess::Read);
  size = static_cast<uint64_t>(st.st_size);
  return kNoErr;
}

// A greater length extends the file with zero bytes. The position does not move, even when it then
// lies past the end.
int SetFileLength(int fd, uint64_t length) {
  return ::ftruncate(fd, static_cast<off_t>(length)) == 0 ? kNoErr : Fail(FileAccess::Write);
}

int SeekTo(int fd, uint64_t offset) {
  return ::lseek(fd, static_cast<off_t>(offset), SEEK_SET) >= 0 ? kNoErr : Fail(FileAccess::Read);
}

int FilePositionOf(int fd, uint64_t& position) {
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  if (at < 0) return Fail(FileAccess::Read);
  position = static_cast<uint64_t>(at);
  return kNoErr;
}

int SyncFile(int fd) {
  if (const int fault = TakeSyncFault(); fault != 0)
    return FileErrorFromErrno(fault, FileAccess::Write);
  return ::fsync(fd) == 0 ? kNoErr : Fail(FileAccess::Write);
}

// Syncing a file does not guarantee that its folder entry is on disk; that takes an fsync of the
// folder itself.
int SyncFolder(std::string_view folder) {
  const std::string path(folder);
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Fail(FileAccess::Read);
  const int err = ::fsync(fd) == 0 ? kNoErr : Fail(FileAccess::Write);
  ::close(fd);
  return err;
}

int DeleteFile(const FileSpec& location) {
  std::string path;
  std::string sidecar;
  // Both paths are built before the first unlink, so a bad name deletes nothing.
  if (!FileSpecPath(location, path) || !FileSpecPath(SidecarSpec(location), sidecar)) return kBadNameErr;
  if (::unlink(path.c_str()) != 0) return Fail(FileAccess::Write);
  // A file without a sidecar is normal, so ENOENT is no failure. With another error here the file
  // itself is already gone.
  if (::unlink(sidecar.c_str()) != 0 && errno != ENOENT) return Fail(FileAccess::Write);
  SyncFolder(location.folder);
  return kNoErr;
}

int MakeFolder(std::string_view path, unsigned mode) {
  const std::string p(path);
  if (::mkdir(p.c_str(), static_cast<mode_t>(mode)) == 0) return kNoErr;
  // A folder that is already there counts as success and keeps its mode; stat follows links, so a
  // link to a folder passes too.
  if (errno == EEXIST) {
    struct stat st {};
    if (::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return kNoErr;
    return kDuplicateFileErr;
  }
  return Fail(FileAccess::Write);
}

// Makes each prefix in turn and skips empty parts: "/a//b" makes "/a", then "/a//b". Folders made
// before a failure stay.
int MakeFolders(std::string_view path, unsigned mode) {
  if (path.empty() || path[0] != '/') return kBadNameErr;
  size_t at = 1;
  while (at <= path.size()) {
    size_t slash = path.find('/', at);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > at) {
      const int err = MakeFolder(path.substr(0, slash), mode);
      if (err != kNoErr) return err;
    }
    at = slash + 1;
  }
  return kNoErr;
}

int RenameNoReplace(const std::string& from, const std::string& to) {
  int err = TakeRenameFault();
  if (err == 0) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return kNoErr;
    err = errno;
    if (err == EINVAL || err == ENOSYS) {
      // The file system cannot refuse an existing target itself.
      struct stat st {};
      // Plain rename would replace the target silently, so it is looked for first.
      if (::lstat(to.c_str(), &st) == 0) return kDuplicateFileErr;
      if (::rename(from.c_str(), to.c_str()) == 0) return kNoErr;
      err = errno;
    }
  }
  // MoveOne starts its copy on this code alone; FileErrorFromErrno would turn EXDEV into the
  // general kIoErr.
  return err == EXDEV ? kDifferentVolumeErr : FileErrorFromErrno(err, FileAccess::Write);
}

int MoveFile(const FileSpec& from, const FileSpec& to) {
  std::string fromPath, toPath, fromSidecar, toSidecar;
  if (!FileSpecPath(from, fromPath) || !FileSpecPath(to, toPath) ||
      !FileSpecPath(SidecarSpec(from), fromSidecar) || !FileSpecPath(SidecarSpec(to), toSidecar))
    return kBadNameErr;
  // Checked before anything moves: a stray sidecar at the target would otherwise be taken for the
  // moved file's own.
  if (Exists(toSidecar)) return kDuplicateFileErr;
  int err = MoveOne(fromPath, toPath);
  if (err != kNoErr) return err;
  if (Exists(fromSidecar)) {
    err = MoveOne(fromSidecar, toSidecar);
    if (err != kNoErr) {
      // The file without its resources would read as something else: put it back.
      MoveOne(toPath, fromPath);
      return err;
    }
  }
  SyncFolder(to.folder);
  if (from.folder != to.folder) SyncFolder(from.folder);
  return kNoErr;
}

// A location that yields no path counts as not existing.
bool NameExists(const FileSpec& location) {
  std::string path;
  return FileSpecPath(location, path) && Exists(path);
}
