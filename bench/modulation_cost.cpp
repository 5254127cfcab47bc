// Modulation cost: the update of 128 sounding voices with all 30 slots active, 100 modulators
// in the Controller Library feeding each other, at 64 frames per buffer, as a share of one
// buffer's time (the aim: at most 5% of one core).
#include <benchmark/benchmark.h>

#include "bench/ControlBenchScene.h"

#include "data/libraries/Libraries.h"
#include "data/records/BuiltinTables.h"
#include "data/records/PresetDefaults.h"
#include "data/records/PresetRecord.h"
#include "data/records/TableRecord.h"
#include "data/records/ZoneDefaults.h"
#include "engine/control/LayerControllers.h"
#include "engine/control/VoiceModulation.h"
#include "engine/devices/AudioDevices.h"
#include "engine/memory/AudioMemory.h"
#include "engine/render/Crossfade.h"
#include "engine/render/EnvelopeLibrary.h"
#include "engine/voices/StartVoice.h"
#include "engine/voices/VoicePool.h"

namespace {

constexpr int32_t kBenchVoices = 128;
constexpr int32_t kBenchControllers = 100;
constexpr double kBufferSeconds = 64.0 / 44100.0;

ZoneRecord gBenchZones[kBenchVoices];
ControllerRecord gBenchControllers[kBenchControllers];

// Voice k plays zone k on layer 0; every Controller is routed to every destination of the
// layer, and the benchmark chooses whether it feeds the next one's rate, amount and Table.
// Rate 1 steps every slot every buffer.
void SetUpScene() {
  static bool done = false;
  if (done) return;
  done = true;
  SetUpControlBench();
  for (int32_t t = 0; t < 2; ++t) {
    for (int32_t i = 0; i < kTableValueCount; ++i) gBenchTableValues[t][i] = static_cast<float>((i * (t + 3)) % 128);
  }
  for (int32_t k = 0; k < kBenchControllers; ++k) {
    ControllerRecord& c = gBenchControllers[k];
    c.id = 3000 + k;
    c.kind = kControllerModulator;
    c.rate = 1.0f;
    c.steppedTable = &gBenchTables[k % 2];
    c.amount = 1.0f;
    c.amountInputNumber = 1;
    c.amountCurveTable = 1;
    c.tableSelectCurveTable = 2;
    c.tableSelectCurve = gBenchTableValues[1];
    gControllers[k] = &c;
    gCurrentPreset.routing[0][ControllerSourceOfController(k)] = -1;
  }
  gControllerCount = kBenchControllers;
  for (int32_t k = 0; k < kBenchVoices; ++k) {
    ZoneRecord& z = gBenchZones[k];
    FillNewZoneValues(z, k);
    z.play.id = 1000 + k;
    z.play.noControl = z.noControlSetting = 0;
    z.play.playMode = 2;
    z.play.pattern = &gBenchPattern;
    Voice* voice = PopFreeVoice();
    StartVoice(voice, &z, 0, k, 100);
    AttachLayerControllers(*voice, 0);
    voice->Age = k;
    PushActiveVoice(voice);
  }
}

// Argument 1: every modulator's three inputs fed by the next one; 0: no inputs at all.
void BM_ModulationOf128VoicesWith30Slots(benchmark::State& state) {
  SetUpScene();
  const bool inputs = state.range(0) != 0;
  for (int32_t k = 0; k < kBenchControllers; ++k) {
    ControllerRecord& c = gBenchControllers[k];
    ControllerRecord* feeder = inputs ? &gBenchControllers[(k + 1) % kBenchControllers] : nullptr;
    c.rateInput = c.amountInput = c.tableSelectInput = feeder;
  }
  for (auto _ : state) {
    int32_t layerVoice = 0;
    for (Voice* v = gActiveVoices; v; v = v->Next) {
      UpdateVoiceModulation(*v, v->ZoneCopy, ++layerVoice);
      v->FadeFactor = -1.0f;  // every jump and turn acts again next buffer
    }
    benchmark::DoNotOptimize(gVoices[0].ZoneCopy.level);
  }
  state.counters["share_of_64_frame_buffer"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kBufferSeconds,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ModulationOf128VoicesWith30Slots)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
