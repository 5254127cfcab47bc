// The name a Sample Library entry stores for its file, as Mac Roman bytes.
#pragma once

#include <algorithm>
#include <string_view>

#include "data/codecs/MacRoman.h"
#include "data/records/SampleFileRecord.h"

// The Str63 at byte 6 of the entry's file location. Its length byte may come from a file, so it
// is held to 63 before the name is read or cut. Any thread.
inline std::string_view SampleFileName(const SampleFileRecord& entry) {
  constexpr size_t kNameLength = 6;
  const size_t length = std::min<size_t>(entry.file[kNameLength], kStr63Length);
  return {reinterpret_cast<const char*>(entry.file + kNameLength + 1), length};
}
