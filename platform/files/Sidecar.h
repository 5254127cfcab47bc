// The AppleDouble sidecar "._name" that keeps a file's Finder information (type, creator) and
// its resource fork, as Mac systems write it on foreign volumes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/files/FileSpec.h"

struct Sidecar {
  bool hasFinderInfo = false;
  std::array<uint8_t, 32> finderInfo{};  // type at 0, creator at 4, the rest carried as read
  bool hasResourceFork = false;
  std::vector<uint8_t> resourceFork;
};

enum class SidecarRead {
  Absent,   // no sidecar beside the file
  Present,  // read and valid
  Damaged,  // bad magic or version, or an entry outside the file
  Failed,   // the sidecar could not be read (`error` tells why)
};

// Largest sidecar read: resource forks are at most 16 MB.
constexpr uint64_t kMaxSidecarBytes = (16u << 20) + (64u << 10);

// Parses sidecar bytes (entries in any order, padding between them allowed).
SidecarRead ParseSidecar(std::span<const uint8_t> bytes, Sidecar& out);
// The bytes of a sidecar: entry 9 (Finder information) then entry 2 (the resource fork).
std::vector<uint8_t> BuildSidecar(const Sidecar& sidecar);

// Main thread. `out` is changed only for Present; `error` gets the result code of Failed.
SidecarRead ReadSidecar(const FileSpec& file, Sidecar& out, int* error = nullptr);
// Main thread. Writes the sidecar through a temporary file exchanged with the old one, so a
// failure leaves the old sidecar whole and a symlink in its place is replaced, never followed.
int WriteSidecar(const FileSpec& file, const Sidecar& sidecar);
