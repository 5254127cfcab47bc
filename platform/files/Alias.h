// An alias of a file in this program's own format: the path together with the device and inode
// it had, so a file renamed in its folder is found again and a replaced one is noticed.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/files/FileSpec.h"

constexpr size_t kMaxAliasBytes = 65535;

enum class AliasResolution {
  Found,     // the file is where it was, the same file
  Changed,   // a file was found, but not the same one at the same place (moved or replaced)
  NotFound,  // nothing found, or bytes of a format this program did not write
};

// Main thread. The alias of an existing file; -43 when it does not exist, -37 when the
// path does not fit.
int MakeAlias(const FileSpec& file, std::vector<uint8_t>& alias);

// Main thread. `out` is set for Found and Changed only.
AliasResolution ResolveAlias(std::span<const uint8_t> alias, FileSpec& out);
