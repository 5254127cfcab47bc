// Reading a library file front to back with its size known, so that no count or length read
// from it makes anything be allocated or read beyond its end. Main thread only.
#pragma once

#include <cstdint>
#include <span>

#include "data/libraries/LibraryKinds.h"
#include "platform/files/FileSpec.h"

struct LibraryFileIn {
  int fd = -1;
  uint64_t size = 0;
  uint64_t offset = 0;
};

// Opens the file and learns its size; the file layer's result code.
int OpenLibraryFile(const FileSpec& file, LibraryFileIn& in);
void CloseLibraryFile(LibraryFileIn& in);

// Bytes not yet read.
inline uint64_t RemainingBytes(const LibraryFileIn& in) {
  return in.size > in.offset ? in.size - in.offset : 0;
}

// Reads exactly bytes.size() bytes; -39 (and nothing read) when the file holds fewer.
int ReadLibraryBytes(LibraryFileIn& in, std::span<uint8_t> bytes);
// Passes over bytes that are not kept; -39 when the file holds fewer.
int SkipLibraryBytes(LibraryFileIn& in, uint64_t count);

// The magic check of a library file: reads its first 16 bytes and compares them with the
// kind's magic. A read error shows the file error alert and is false.
bool CheckLibraryMagic(LibraryFileIn& in, const char* magic);

// The count after the magic, negative counts read as 0. A read error is returned.
int ReadLibraryCount(LibraryFileIn& in, int32_t& count);
