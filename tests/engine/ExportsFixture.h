// A world for the export tests: a temporary home with a Documents folder, Sample and Output
// Buffers of known frames, recorded alerts, scripted dialogs and an injected date and time.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "tests/support/RecordingAlerts.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/TempFolder.h"

// The date and time the exports see.
extern CalendarTime gTestCalendarTime;

struct ExportsFixture : ::testing::Test {
  void SetUp() override;
  void TearDown() override;

  // Frame k of the Sample Buffer holds left k + 1 and right -(k + 1); of the Output Buffer,
  // left 1000 + k and right 7 - k. `grabbed` frames of it count as grabbed.
  void SetGrabbed(int32_t grabbed);
  // The big-endian bytes of interleaved (left, right) pairs, worked out without the program.
  static std::vector<uint8_t> BigEndianFrames(int32_t first, int32_t count, int32_t leftBase,
                                              int32_t leftStep, int32_t rightBase,
                                              int32_t rightStep);
  std::string Documents() const { return home.Path("Documents"); }

  TempFolder home;
  TempFolder work;
  ScopedRecordingAlerts alerts;
  ScopedScriptedDialogs dialogs;
  std::vector<int16_t> sampleBuffer;
  std::vector<int16_t> outputBuffer;

private:
  std::optional<std::string> savedHome_, savedConfig_;
};

constexpr int32_t kTestSampleFrames = 100;
constexpr int32_t kTestOutputFrames = 64;
