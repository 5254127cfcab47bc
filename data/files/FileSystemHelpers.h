// Small file-system helpers of the Setup and library code: references to existing items,
// their node ids and kinds, fork sizes, and length-prefixed string copies. Main thread only.
#pragma once

#include <cstdint>
#include <span>

#include "platform/files/FileSpec.h"

// A reference to an item that existed when it was made.
struct FSRef {
  FileSpec location;
};

// Copies a length-prefixed string: the length byte and that many characters, cut so that
// neither the source nor the destination (of `destination.size()` bytes) is overrun.
void CopyPascalString(std::span<const uint8_t> source, std::span<uint8_t> destination);

// The location of the referenced item; -50 when location is missing, -43 when it is gone.
int FSSpecFromFSRef(const FSRef& ref, FileSpec* location);
// A reference to the item of that name in that folder; -50 when ref is missing, -43 when
// there is no such item, -37 for an unsafe name.
int MakeFSRef(const FileSpec& item, FSRef* ref);
// Stores the inode (when nodeId is given) and whether the item is a folder (when isFolder is).
int GetNodeIdAndKind(const FSRef& ref, uint64_t* nodeId, bool* isFolder);
// Stores the data size and the resource fork size (the sidecar's fork, 0 without one) as
// requested; -1302 for a folder, both left untouched.
int GetForkSizes(const FSRef& ref, uint64_t* dataSize, uint64_t* resourceSize);
