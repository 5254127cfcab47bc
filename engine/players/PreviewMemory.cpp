// The preview's memory ceiling, from MemAvailable of /proc/meminfo.
#include "engine/players/PreviewMemory.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int64_t kMostPreviewBytes = int64_t{1} << 30;
int64_t gFixedCeiling = 0;

// Bytes of MemAvailable; the largest ceiling when the system does not say.
int64_t AvailableBytes() {
  std::FILE* f = std::fopen("/proc/meminfo", "r");
  if (!f) return 2 * kMostPreviewBytes;
  char line[128];
  long long kib = -1;
  while (std::fgets(line, sizeof line, f)) {
    if (std::sscanf(line, "MemAvailable: %lld kB", &kib) == 1) break;
  }
  std::fclose(f);
  return kib < 0 ? 2 * kMostPreviewBytes : static_cast<int64_t>(kib) * 1024;
}

}  // namespace

int64_t PreviewMemoryCeiling() {
  if (gFixedCeiling > 0) return gFixedCeiling;
  return std::min(AvailableBytes() / 2, kMostPreviewBytes);
}

void SetPreviewMemoryCeiling(int64_t bytes) { gFixedCeiling = std::max<int64_t>(bytes, 0); }
