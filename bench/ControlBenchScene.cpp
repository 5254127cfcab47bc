// The shared engine of the control benchmarks.
#include "bench/ControlBenchScene.h"

#include "data/libraries/Libraries.h"
#include "data/records/BuiltinTables.h"
#include "data/records/PresetDefaults.h"
#include "engine/devices/AudioDevices.h"
#include "engine/memory/AudioMemory.h"
#include "engine/render/Crossfade.h"
#include "engine/render/EnvelopeLibrary.h"
#include "engine/voices/VoicePool.h"

// Fills the engine's globals with a small fixed scene for the control benchmarks. The records are
// static and the engine's tables point at them, so they stay valid for the whole run.
PresetActivityBlock gBenchActivity;
float gBenchTableValues[2][kTableValueCount];
TableRecord gBenchTables[2];
PatternRecord gBenchPattern;

void SetUpControlBench() {
  gMemoryBudget = 0xFFFFFFFFu;
  gOutputFrames = 64;
  AllocateAudioMemory({1000, 10000, 200});
  BuildBuiltinTables();
  InitEnvelopeLibrary();
  SetCrossfadeFrames(64);
  for (int32_t t = 0; t < 2; ++t) {
    gBenchTables[t].length = 128;
    gBenchTables[t].values = gBenchTableValues[t];
    // The first two Table entries now point at the bench records, whose values the caller can
    // still change through gBenchTableValues.
    gTables[t] = &gBenchTables[t];
  }
  gTableCount = 2;
  gBenchPattern.elementCount = 1;
  gBenchPattern.firstElement.last = 1;
  gPatterns[0] = &gBenchPattern;
  gPatternCount = 1;
  FillNewPreset(gCurrentPreset, "Bench", 0, &gBenchActivity);
  // The edited and the played Preset are the same record here.
  gEditedPreset.store(&gCurrentPreset);
  BuildFreeVoiceList();
  gActiveVoices = nullptr;
}
