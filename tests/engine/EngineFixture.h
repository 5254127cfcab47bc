// A small engine on the offline device for tests: audio memory laid out, an injected clock,
// a device of a chosen layout and buffer size, and helpers that put voices into known states.
#pragma once

#include <gtest/gtest.h>

#include "data/records/ZoneRecord.h"
#include "engine/voices/Voice.h"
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
  // A silent playing voice (mode 6) on the active list with its amplitude envelope in `stage`.
  Voice* AddPlayingVoice(int32_t stage, int32_t key = 60);
  // Fills Sample Buffer frames [from, from + count) with one stereo value.
  static void FillSamples(int32_t from, int32_t count, int16_t left, int16_t right);

  // The ramp Sample Buffer: frame k holds left RampLeft(k) and right RampRight(k), so that
  // an output value names the frame it was read from.
  static void FillRamp();
  static int16_t RampLeft(int64_t frame) { return static_cast<int16_t>(frame % 16384); }
  static int16_t RampRight(int64_t frame) { return static_cast<int16_t>(-1 - frame % 16384); }
  // Ramp values as the renderers see them (s / 32767), worked out without the engine.
  static double RampValue(int64_t frame, int channel) {
    return (channel == 0 ? RampLeft(frame) : RampRight(frame)) / 32767.0;
  }

  // A Play zone of the fixture over [start, start + length) in `playMode`, looping, starting
  // at its start, velocity "Ignore" (gain 1), no filter, fuzz 0, bus A, "On Off" envelopes.
  ZoneRecord* MakeZone(int32_t start, int32_t length, int32_t playMode = 0);
  // Takes a free voice, starts it on `zone` through StartVoice on layer 0 and links it into
  // the active list, as a note-on does.
  Voice* StartZoneVoice(ZoneRecord* zone, int32_t key = 60, int32_t velocity = 127);
  // Puts the voice's amplitude envelope into Sustain at level 1, for a gain of exactly 1.
  static void HoldFullGain(Voice* voice);
  // Bus capture: channel `channel` of frame `frame` of the bus at the current bus position.
  static float BusAt(int32_t bus, int32_t frame, int32_t channel);
  // Renders buffers on the offline device and says whether its output stayed finite; `heard`
  // tells whether any of it was not silent.
  static bool RenderFinite(int32_t buffers, bool& heard);

  int32_t zoneVoices = 0;  // the sounding-voice counter the test voices share
  ZoneRecord zones[4] = {};
  int32_t zonesMade = 0;
};
