// The saved window arrangements of a Setup (up to 9 in use, 10 slots) and their 2208-byte
// image, block 9 of a Setup file. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "data/codecs/DecodeResult.h"
#include "data/setup/PreferencesRecord.h"

constexpr int kMaxEnvironments = 9;
constexpr int kEnvironmentSlots = 10;
constexpr size_t kEnvironmentListSize = 2208;

struct EnvironmentList {
  int32_t count;    // 1..9
  int32_t current;  // 0..count - 1
  WindowPlacement environments[kEnvironmentSlots][kWindowCount];
};

extern EnvironmentList gEnvironments;

void EncodeEnvironmentList(const EnvironmentList& list, std::span<uint8_t, kEnvironmentListSize> out);

// A count outside 1..9 or a current index outside the count is Damaged: `out` keeps the old list.
// A z-rank above 22 becomes 22 (closed) and an open flag other than 0 becomes 1.
DecodeResult DecodeEnvironmentList(std::span<const uint8_t> image, EnvironmentList& out);
