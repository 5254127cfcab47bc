// Control cost: one controller value reaching every destination of 128 distinct zones with a
// voice each among 128 sounding voices, and one note value reaching a single voice, each as a
// share of a 64-frame buffer (the aim: below a tenth).
#include <benchmark/benchmark.h>

#include "bench/ControlBenchScene.h"

#include "data/libraries/Libraries.h"
#include "data/records/BuiltinTables.h"
#include "data/records/PatternDefaults.h"
#include "data/records/PresetDefaults.h"
#include "data/records/PresetRecord.h"
#include "data/records/TableRecord.h"
#include "data/records/ZoneDefaults.h"
#include "engine/control/VoiceControl.h"
#include "engine/control/ZoneControl.h"
#include "engine/devices/AudioDevices.h"
#include "engine/memory/AudioMemory.h"
#include "engine/render/Crossfade.h"
#include "engine/render/EnvelopeLibrary.h"
#include "engine/voices/StartVoice.h"
#include "engine/voices/VoicePool.h"

namespace {

constexpr int32_t kZones = 128;
constexpr double kBufferSeconds = 64.0 / 44100.0;
constexpr int32_t kAllBits = -1;

ZoneRecord gBenchZones[kZones];

// Zone k on key k of layer 0, each with one sounding voice in a mode that crossfades its jumps.
void SetUpScene() {
  static bool done = false;
  if (done) return;
  done = true;
  SetUpControlBench();
  for (int32_t k = 0; k < kZones; ++k) {
    ZoneRecord& z = gBenchZones[k];
    FillNewZoneValues(z, k);
    z.play.id = 1000 + k;
    z.play.noControl = z.noControlSetting = 0;
    z.play.playMode = 2;
    z.play.pattern = &gBenchPattern;
    gZones[k] = &z;
    gCurrentPreset.keyZone[0][k] = static_cast<int16_t>(k + 1);
    gCurrentPreset.keyZonePointer[0][k] = &z;
    Voice* voice = PopFreeVoice();
    StartVoice(voice, &z, 0, k, 100);
    voice->Age = k;
    PushActiveVoice(voice);
  }
  gZoneCount = kZones;
}

void ShareOfBuffer(benchmark::State& state) {
  state.counters["share_of_64_frame_buffer"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kBufferSeconds,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ControllerToEveryDestination(benchmark::State& state) {
  SetUpScene();
  int32_t value = 1;
  for (auto _ : state) {
    ApplyControlToZones(kAllBits, 0, value);
    value = value == 126 ? 1 : value + 1;  // every call moves something
    for (Voice* v = gActiveVoices; v; v = v->Next) v->FadeFactor = -1.0f;
  }
  ShareOfBuffer(state);
}
BENCHMARK(BM_ControllerToEveryDestination);

void BM_NoteValueToOneVoice(benchmark::State& state) {
  SetUpScene();
  int32_t value = 1;
  for (auto _ : state) {
    ApplyControlToVoices(kAllBits, 0, 64, value);
    value = value == 126 ? 1 : value + 1;
    gVoices[0].FadeFactor = -1.0f;
  }
  ShareOfBuffer(state);
}
BENCHMARK(BM_NoteValueToOneVoice);

}  // namespace

BENCHMARK_MAIN();
