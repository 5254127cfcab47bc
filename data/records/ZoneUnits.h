// Zone positions are kept twice: in frames of the Sample Buffer for the engine, and in units of
// gPositionUnit frames plus a remainder for the editor. These convert between the two.
#pragma once

#include <cstdint>
#include <limits>

constexpr int32_t gPositionUnit = 1024;

// units x 1024 + remainder. Values read from files can be anything, so the sum is held to the
// int32 range instead of overflowing. Any thread.
constexpr int32_t FramesFromUnits(int32_t units, int32_t remainder) noexcept {
  const int64_t frames = int64_t{units} * gPositionUnit + remainder;
  if (frames > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (frames < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(frames);
}

// Whole units of a frame count (integer division) and the frames beyond them.
constexpr int32_t UnitsOfFrames(int32_t frames) noexcept { return frames / gPositionUnit; }
constexpr int32_t RemainderOfFrames(int32_t frames) noexcept {
  return frames - UnitsOfFrames(frames) * gPositionUnit;
}
