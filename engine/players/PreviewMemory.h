// How much memory a preview may take: half of the memory the system has available, at most
// 1 GiB, unless a ceiling was set. Main thread only.
#pragma once

#include <cstdint>

// The bytes a preview may hold now.
int64_t PreviewMemoryCeiling();
// A fixed ceiling in bytes (tests, or a smaller machine); 0 measures the system again.
void SetPreviewMemoryCeiling(int64_t bytes);
