// Opening, reading, writing, syncing, deleting and moving files by FileSpec.
// Every call returns 0 or a file result code (platform/files/FileErrors.h). Main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/files/FileSpec.h"

// Creates the file, failing with -48 when anything of that name exists (a symlink included),
// and opens it for reading and writing.
int CreateFileExclusive(const FileSpec& location, int& fd);
// Opens an existing regular file for reading; anything else (a FIFO, a device, a folder) is
// refused with -1302 without blocking.
int OpenForReading(const FileSpec& location, int& fd);
// Opens an existing regular file for reading and writing, refused as OpenForReading.
int OpenForWriting(const FileSpec& location, int& fd);
// Opens the file for reading and writing without following a symbolic link: with `create` it
// is first made (mode 0600) when nothing has that name. A link, or anything but a regular file,
// in its place is refused with -1302; a missing file without `create` is -43.
int OpenPrivateFile(const FileSpec& location, bool create, int& fd);
int CloseFile(int fd);

// Writes all bytes at the current position (or the error of the write that failed).
int WriteFully(int fd, std::span<const uint8_t> bytes);
// Reads exactly bytes.size() bytes from the current position; fewer is -39.
int ReadFully(int fd, std::span<uint8_t> bytes);
// Reads from the current position until `bytes` is full or the file ends; `got` says how many
// arrived. Only a failed read is an error.
int ReadUpTo(int fd, std::span<uint8_t> bytes, size_t& got);
// Reads exactly bytes.size() bytes at `offset`; fewer is -39.
int ReadAt(int fd, uint64_t offset, std::span<uint8_t> bytes);
int FileSizeOf(int fd, uint64_t& size);
int SetFileLength(int fd, uint64_t length);
int SeekTo(int fd, uint64_t offset);
int FilePositionOf(int fd, uint64_t& position);

int SyncFile(int fd);
int SyncFolder(std::string_view folder);

// Deletes the file and its sidecar, then syncs the folder. A missing sidecar is no error.
int DeleteFile(const FileSpec& location);
// Makes a folder with `mode`; an existing folder is no error.
int MakeFolder(std::string_view path, unsigned mode);
// Makes the folder and any missing parents, each with `mode`.
int MakeFolders(std::string_view path, unsigned mode);

// Renames one path to another that must not exist (-48), never by a copy: across file systems
// it fails with -1303. A symbolic link is renamed as the link.
int RenameNoReplace(const std::string& from, const std::string& to);

// Moves the file and its sidecar to `to`, which must not exist (-48). Across file systems the
// file is copied, synced and the original unlinked.
int MoveFile(const FileSpec& from, const FileSpec& to);

// Whether something (any kind, a dangling symlink too) has this name.
bool NameExists(const FileSpec& location);
