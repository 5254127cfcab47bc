// One entry of the Sample Library: a sample file on disk, how to find it again and where its
// sample data lies. At most kMaxSampleFiles of them live in gSampleFiles.
#pragma once

#include <cstddef>
#include <cstdint>

// Where the file lies, as the platform file layer writes it: volume, parent folder and a
// length-prefixed name; kept as its bytes.
constexpr size_t kSampleFileLocationSize = 70;

// An alias record is at most this long; a stored size beyond it cannot be right.
constexpr int32_t kMaxSampleFileAliasSize = 65535;

struct SampleFileRecord {
  uint8_t file[kSampleFileLocationSize];
  uint8_t reserved70[2];
  int32_t bytesPerChannel;  // sample data bytes per channel (frames x 2)
  int32_t aliasSize;        // bytes of the alias record stored after the entry
  uint8_t* alias;           // run time: the alias record, aliasSize bytes, owned by the entry
  int32_t missing;          // 1 when the file was not found
  int32_t selected;         // 1 when selected in the Sample Library list
  int32_t isAIFF;           // 1 AIFF (data at dataOffset), 0 Sound Designer II (raw data fork)
  int32_t channels;         // 1 or 2
  int32_t dataOffset;       // byte offset of the sample data in the data fork
  int32_t relinked;         // 1 when the alias resolved to a changed location while loading
  uint8_t reserved108[48];
};

// True when the entry can describe sample data at all: mono or stereo, no negative size or
// offset. The loaders refuse an entry that fails it. Main thread only.
inline bool SampleFileRecordIsValid(const SampleFileRecord& entry) {
  return (entry.channels == 1 || entry.channels == 2) && entry.bytesPerChannel >= 0 &&
         entry.aliasSize >= 0 && entry.aliasSize <= kMaxSampleFileAliasSize &&
         entry.dataOffset >= 0;
}
