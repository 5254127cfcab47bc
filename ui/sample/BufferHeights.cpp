// The view's and strip's heights.
#include "ui/sample/BufferHeights.h"

#include <algorithm>
#include <cstdlib>

#include "ui/sample/StatusPanes.h"

// Turns 16-bit samples into signed pixel heights by reducing the magnitude to a table index,
// looking up its level, giving the sign back and scaling to the pane.
int StatusLevel(int32_t index) { return gStatusLevelTable[std::clamp(index, 0, 127)]; }

int ViewColumnHeight(int16_t sample, int viewHeight) {
  // Widened before abs, so -32768 gives 128, which StatusLevel clamps to 127.
  const int32_t magnitude = std::abs(static_cast<int32_t>(sample)) / 256;
  const int value = std::clamp(sample <= 0 ? -StatusLevel(magnitude) : StatusLevel(magnitude), -127, 127);
  // A level of 127 in a view 100 pixels high gives 25, a quarter of the view.
  return static_cast<int>(value / 127.0 * viewHeight / 4.0);
}

int StripColumnHeight(int16_t left, int16_t right, int stripHeight) {
  const int32_t sum = static_cast<int32_t>(left) + right;
  // Two samples of 32767 sum to 65534, which gives index 127.
  const int level = StatusLevel(std::abs(sum) / 512);
  const double value = std::clamp((sum <= 0 ? -level : level) / 127.0, -1.0, 1.0);
  return static_cast<int>(value * (stripHeight / 2));
}
