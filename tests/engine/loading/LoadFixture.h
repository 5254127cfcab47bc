// The player fixture with a Sample Buffer of a known fill and the status line read back.
#pragma once

#include <string>

#include "data/records/ZoneRecord.h"
#include "tests/engine/players/PlayerFixture.h"

struct LoadFixture : PlayerFixture {
  static constexpr int16_t kFill = 77;

  void SetUp() override;
  // The Sample Buffer filled again and the status line emptied, for the next case of a table.
  void Reset();
  // Frame k of the Sample Buffer holds these two samples.
  static bool FrameIs(int64_t frame, int16_t left, int16_t right);

  ZoneRecord zone{};
  int16_t pastEnd[2] = {};  // the two samples after the Sample Buffer, which no load may write
};
