// Render cost: CPU time per voice-second of one voice in each play mode, with and without a
// swept low-pass, at 64 and 256 frames per buffer (modes 5 and 8 also in a region that wraps
// every buffer); and 128 filtered voices with envelopes over all modes through the whole
// render cycle, as a share of one core, on each vector path (0 baseline, 1 AVX2).
#include <benchmark/benchmark.h>

#include <cstring>

#include "data/records/BuiltinTables.h"
#include "data/records/EnvelopeDefaults.h"
#include "data/records/PatternRecord.h"
#include "data/records/PresetRecord.h"
#include "data/records/Random.h"
#include "data/records/ZoneDefaults.h"
#include "engine/devices/AudioDevices.h"
#include "engine/memory/AudioMemory.h"
#include "engine/render/EnvelopeLibrary.h"
#include "engine/render/EnvelopeTiming.h"
#include "engine/render/RenderPath.h"
#include "engine/render/RenderVoice.h"
#include "engine/render/RenderVoices.h"
#include "engine/voices/StartVoice.h"
#include "engine/voices/VoicePool.h"

namespace {

constexpr double kRate = 44100.0;
constexpr int32_t kRegionFrames = 200000;

EnvelopeRecord gSweep;   // a long attack and decay that moves the filter every buffer
EnvelopeRecord gAmp;     // attack, decay to a sustain that never ends
ZoneRecord gBenchZones[12];
PatternElement gBenchElement;  // 441 frames played four times, following itself

// Audio memory of 10 s, a noise Sample Buffer, N-frame buffers and their envelope timing.
void SetUpEngine(int32_t frames) {
  static bool allocated = false;
  gOutputFrames = frames;
  if (!allocated) {
    gMemoryBudget = 0xFFFFFFFFu;
    AllocateAudioMemory({1000, 10000, 200});
    BuildBuiltinTables();
    InitEnvelopeLibrary();
    for (int32_t i = 0; i < 2 * gSampleFrames; ++i) gSampleBuffer[i] = static_cast<int16_t>(Random());
    for (auto& layer : gCurrentPreset.keyPitch) {
      for (float& cents : layer) cents = 6000.0f;
    }
    gEditedPreset.store(&gCurrentPreset);
    allocated = true;
  }
  BuildEnvelopeTimeTable();
  gSweep = EnvelopeRecord{};
  gSweep.attack = 99;
  gSweep.decay = 99;
  gSweep.sustain = 0;
  ComputeEnvelopeRates(gSweep);
  gAmp = EnvelopeRecord{};
  gAmp.attack = 90;
  gAmp.decay = 90;
  gAmp.sustain = 70;
  ComputeEnvelopeRates(gAmp);
  BuildFreeVoiceList();
  gActiveVoices = nullptr;
}

ZoneRecord* BenchZone(int32_t index, int32_t mode, bool lowPass, int32_t length = kRegionFrames) {
  ZoneRecord* zone = &gBenchZones[index];
  FillNewZoneValues(*zone, index);
  VoiceZoneCopy& play = zone->play;
  play.start = 1000 + 7919 * index;
  play.length = length;
  play.end = play.start + length;
  play.playMode = mode;
  play.jumpToStart = 1;
  play.outputBus = index % 4;
  play.filterType = lowPass ? 2 : 0;
  play.filterFrequency = 0.05f;
  play.filterQ = 0.8f;
  play.filterFrequencyDepth = lowPass ? 1.5f : 0.0f;
  play.filterQDepth = lowPass ? 0.3f : 0.0f;
  zone->ampEnvelope = &gAmp;
  zone->frequencyEnvelope = zone->qEnvelope = &gSweep;
  zone->velocityTable = -2;
  zone->transpose = 100;  // a semitone up: every read interpolates
  gBenchElement = PatternElement{};
  gBenchElement.length = 441;
  gBenchElement.repeats = 3;
  gBenchElement.pitch = 1.0f;
  gBenchElement.amplitude = 1.0f;
  gBenchElement.pan = 0.5f;
  gBenchElement.follower = &gBenchElement;
  play.patternElements = &gBenchElement;
  play.patternNumber = 0;
  play.spiral = 16;
  play.scrub = 100;
  play.resonance = 20.0f;
  play.resonanceDepth = 0.3f;
  play.waveTableA = play.waveTableB = gDefaultTable.values;
  return zone;
}

// Keeps the sweeps moving for as long as the benchmark runs.
void RestartSweeps(Voice& voice) {
  for (EnvelopeRunner* sweep : {&voice.FreqEnvelope, &voice.QEnvelope}) {
    if (sweep->Stage != kStageAttack && sweep->Stage != kStageDecay) {
      sweep->Stage = kStageAttack;
      sweep->Count = 0;
      sweep->Level = 0.0f;
    }
  }
}

Voice* StartBenchVoice(ZoneRecord* zone, int32_t key) {
  Voice* voice = PopFreeVoice();
  StartVoice(voice, zone, 0, key, 100);
  PushActiveVoice(voice);
  return voice;
}

void ClearBuses(int32_t frames) {
  const int64_t at = 2 * static_cast<int64_t>(gBusPosition.load(std::memory_order_relaxed));
  for (float* bus : gOutputBuses) std::memset(bus + at, 0, sizeof(float) * 2 * frames);
}

void OneVoice(benchmark::State& state) {
  const auto mode = static_cast<int32_t>(state.range(0));
  const bool lowPass = state.range(1) != 0;
  const auto frames = static_cast<int32_t>(state.range(2));
  const bool wraps = state.range(3) != 0;
  SetUpEngine(frames);
  // A wrap lands up to a buffer after the wrapped-back point, so a region of one and a half
  // buffers wraps about once a buffer.
  Voice* voice = StartBenchVoice(BenchZone(0, mode, lowPass, wraps ? frames * 3 / 2 : kRegionFrames), 60);
  // Cleared once: clearing the buses is the render cycle's work, once per buffer for all
  // voices, and the 128-voice figure counts it; the sum stays far from any float limit.
  ClearBuses(frames);
  for (auto _ : state) {
    RenderVoice(*voice, voice->ZoneCopy);
    if (lowPass) RestartSweeps(*voice);
    benchmark::DoNotOptimize(gOutputBuses[0][2]);
  }
  const double voiceSeconds = static_cast<double>(state.iterations()) * frames / kRate;
  state.counters["cpu_ms_per_voice_s"] =
      benchmark::Counter(voiceSeconds / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void OneHundredTwentyEightVoices(benchmark::State& state) {
  const auto frames = static_cast<int32_t>(state.range(0));
  if (!UseRenderPath(static_cast<RenderPath>(state.range(1)))) {
    state.SkipWithError("this processor does not run the path");
    return;
  }
  SetUpEngine(frames);
  constexpr int32_t kModes[] = {0, 1, 2, 3, 4, 5, 7, 8, 9};
  for (int32_t z = 0; z < 12; ++z) BenchZone(z, kModes[z % 9], true);
  for (int32_t v = 0; v < kVoiceCount; ++v) StartBenchVoice(&gBenchZones[v % 12], 36 + v % 48);
  for (auto _ : state) {
    RenderVoices();
    for (Voice* voice = gActiveVoices; voice; voice = voice->Next) RestartSweeps(*voice);
  }
  const double bufferSeconds = static_cast<double>(state.iterations()) * frames / kRate;
  state.counters["percent_of_one_core"] =
      benchmark::Counter(bufferSeconds / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  UseRenderPath(BestRenderPath());
}

}  // namespace

BENCHMARK(OneVoice)
    ->ArgNames({"mode", "lowpass", "N", "wraps"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 7, 8, 9}, {0, 1}, {64, 256}, {0}})
    ->ArgsProduct({{5, 8}, {0, 1}, {64, 256}, {1}});
BENCHMARK(OneHundredTwentyEightVoices)->ArgNames({"N", "path"})->ArgsProduct({{64, 256}, {0, 1}});

BENCHMARK_MAIN();
