// The modulation test scene.
#include "tests/engine/control/ModulationScene.h"

#include <cstdio>

#include "data/libraries/Libraries.h"
#include "data/records/BuiltinTables.h"
#include "engine/control/VoiceModulation.h"
#include "engine/voices/NoteOn.h"
#include "engine/voices/VoicePool.h"

// Adds modulation to the control scene: a Table of thirteen rising steps, 0 to 120, and
// Controllers that play it. A test calls Modulator and Route first and Note after them, because a
// starting voice takes copies of the routed Controllers into its slots. Update then advances those
// slots once without rendering.
void ModulationScene::SetUp() {
  ControlScene::SetUp();
  BuildBuiltinTables();
  for (int32_t i = 0; i < 13; ++i) steppingValues[i] = 10.0f * static_cast<float>(i);
  stepping.values = steppingValues;
  stepping.length = 13;
  std::snprintf(stepping.name, sizeof stepping.name, "Steps");
  gControllerCount = 0;
}

void ModulationScene::TearDown() {
  ControlScene::TearDown();
  for (auto& controller : gControllers) controller = nullptr;
  gControllerCount = 0;
}

ControllerRecord& ModulationScene::Modulator(int32_t k, float rate, TableRecord* table) {
  ControllerRecord& c = controllers[k];
  c = ControllerRecord{};
  c.id = 1000 + k;
  c.kind = kControllerModulator;
  c.waveform = kWaveformTable;
  c.rate = rate;
  // Without a table of its own, the Controller plays the shared steps.
  c.steppedTable = table ? table : &stepping;
  c.amount = 1.0f;
  gControllers[k] = &c;
  // The count covers the highest index used, so Modulator(5) alone makes it 6 and leaves null
  // entries below.
  if (gControllerCount < k + 1) gControllerCount = k + 1;
  return c;
}

void ModulationScene::Route(int32_t layer, int32_t k, uint32_t bits) {
  // Overwrites the mask, so passing 0 removes the route.
  gCurrentPreset.routing[layer][ControllerSourceOfController(k)] = static_cast<int32_t>(bits);
}

Voice* ModulationScene::Note(int32_t zone, int32_t layer, int32_t key) {
  Map(layer, key, key, zone, 0);
  gNoteEventsThisBuffer = 0;  // each note as if in a buffer of its own
  NoteOn(0, key, 100);
  // A new voice goes to the head of the list.
  return gActiveVoices;
}

void ModulationScene::Update(Voice* voice, int32_t layerVoice) {
  UpdateVoiceModulation(*voice, voice->ZoneCopy, layerVoice);
}
