// An alias of a file in this program's own format: the path together with the device and inode
// it had, so a file renamed in its folder is found again and a replaced one is noticed; and the
// path relative to a folder it was made from, so a folder copied or moved whole finds its own.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/files/FileSpec.h"

constexpr size_t kMaxAliasBytes = 65535;

enum class AliasResolution {
  Found,     // the file is where it was, the same file
  Changed,   // a file was found, but not the same one at the same place (moved or replaced)
  NotFound,  // nothing found, or bytes of a format this program did not write
};

// Main thread. The alias of an existing file, with its place relative to `fromFolder` when one
// is given; -43 when it does not exist, -37 when the paths do not fit.
int MakeAlias(const FileSpec& file, std::vector<uint8_t>& alias, const std::string& fromFolder = {});

// Main thread. With `fromFolder` and a relative place in the alias, the file at that place
// relative to `fromFolder` comes first; then the recorded path, then the recorded inode in
// the recorded folder. `out` is set for Found and Changed only.
AliasResolution ResolveAlias(std::span<const uint8_t> alias, FileSpec& out,
                             const std::string& fromFolder = {});
