// Pitch tracking cost: both trackers on a steady sine, per input buffer of 256 and 2048
// frames, with the share of the buffer's period (N / 44100 s) it takes (target: 10 % at most).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <numbers>

#include "engine/devices/AudioInput.h"
#include "engine/devices/PitchTracker.h"

namespace {

void BothTrackers(benchmark::State& state) {
  const int32_t frames = static_cast<int32_t>(state.range(0));
  int16_t* buffer = gInputPairBuffers[0];
  for (int32_t i = 0; i < frames; ++i) {
    const double s = std::sin(2.0 * std::numbers::pi * 441.0 * i / 44100.0);
    buffer[2 * i] = static_cast<int16_t>(16000 * s);
    buffer[2 * i + 1] = static_cast<int16_t>(-12000 * s);
  }
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    TrackInputPitchA(buffer, frames, 16000);
    TrackInputPitchB(buffer, frames, 12000);
    benchmark::DoNotOptimize(gPitchTrackerStates[1].detectedPitch);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double period = frames / 44100.0;
  state.counters["share_of_period_%"] =
      100.0 * seconds / (static_cast<double>(state.iterations()) * period);
}

}  // namespace

BENCHMARK(BothTrackers)->Arg(256)->Arg(2048)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
