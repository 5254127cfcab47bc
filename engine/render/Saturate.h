// Conversions that never leave the integer range: a float truncated towards zero, and a
// 64-bit sum brought back to 32 bits, each held at the limits instead of overflowing.
#pragma once

#include <cstdint>
#include <limits>

// Any thread: trunc(value) as int32; NaN gives 0, values beyond the range give its limits.
constexpr int32_t SaturatingTrunc(float value) noexcept {
  if (!(value == value)) return 0;
  if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// Any thread: trunc(value) as int32, as above, for a double.
constexpr int32_t SaturatingTrunc(double value) noexcept {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// Any thread: `value` held to the int32 range.
constexpr int32_t ClampToInt32(int64_t value) noexcept {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}
