// The references of a Setup to its eight library files: per slot an alias and a remembered
// reply; slot 7 is the working reply every library dialog, reader and writer uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "data/codecs/DecodeResult.h"
#include "data/files/StandardFileReply.h"

constexpr int kLibraryReferenceSlots = 10;
constexpr int kWorkingReplySlot = 7;
constexpr size_t kLibraryReferenceBlockSize = 960;

struct LibraryReferenceSlot {
  std::vector<uint8_t> alias;  // the alias record; its size is what the block stores
  StandardFileReply reply;
  // The slot names a file that has not been written yet (its library came from no file): the
  // next in-place save creates it and never replaces a file of that name.
  bool noFile = false;
  // The library holds only the records read before the file's damage: a plain save asks
  // before replacing the file with them.
  bool readPartly = false;
};

struct LibraryReferenceBlock {
  LibraryReferenceSlot slots[kLibraryReferenceSlots];
};

// Main thread only.
extern LibraryReferenceBlock gLibraryReferences;

// Alias handles are written as 0, then the ten alias sizes and the ten replies.
void EncodeLibraryReferenceBlock(const LibraryReferenceBlock& block,
                                 std::span<uint8_t, kLibraryReferenceBlockSize> out);

// Reads the replies and the alias sizes (each 0..65,535, else Damaged and nothing changes)
// into `replies` and `aliasSizes`; the aliases themselves follow the block in a Setup file.
DecodeResult DecodeLibraryReferenceBlock(std::span<const uint8_t> image,
                                         StandardFileReply (&replies)[kLibraryReferenceSlots],
                                         int32_t (&aliasSizes)[kLibraryReferenceSlots]);
