// A small engine on the offline device for tests: audio memory laid out, an injected clock,
// a device of a chosen layout and buffer size, and helpers that put voices into known states.
#pragma once

#include <gtest/gtest.h>

#include "engine/Voice.h"
#include "platform/audio/OfflineDevice.h"

// The injected clock: each reading advances it by gClockStep microseconds.
extern uint64_t gClockNow;
extern uint64_t gClockStep;
// Calls of the installed MIDI dispatch hook.
extern int gDispatchCalls;

struct EngineFixture : ::testing::Test {
  void SetUp() override;
  void TearDown() override;

  // Lays out lengths in ms and starts the engine on a device of `layout` and `frames`.
  void StartEngine(const OfflineDeviceLayout& layout, int32_t frames, int32_t sampleMs = 1000,
                   int32_t outputMs = 1000, int32_t busMs = 100);
  // A recording voice whose monitor puts left/right Sample Buffer values into bus `bus`:
  // gate open, past its first pass, full gains, region [start, start + length).
  Voice* AddMonitorVoice(int32_t bus, int32_t start, int32_t length, int32_t key = 60);
  // A playing voice on the active list with its amplitude envelope in `stage`.
  Voice* AddPlayingVoice(int32_t stage, int32_t key = 60);
  // Fills Sample Buffer frames [from, from + count) with one stereo value.
  static void FillSamples(int32_t from, int32_t count, int16_t left, int16_t right);

  int32_t zoneVoices = 0;  // the sounding-voice counter the test voices share
};
