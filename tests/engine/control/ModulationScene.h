// A scene for modulation tests: the control scene with modulator Controllers made in code, a
// stepping Table 0, 10, 20, ... and helpers that route Controllers to a Voice Layer and start
// notes through NoteOn, so that slots are attached exactly as a played note attaches them.
#pragma once

#include "data/records/ControllerRecord.h"
#include "tests/engine/control/ControlScene.h"

constexpr int32_t kSceneControllers = 100;

struct ModulationScene : ControlScene {
  void SetUp() override;
  void TearDown() override;

  // Controller k of the library: a modulator stepping `table` (the stepping Table when null) at
  // `rate`, start phase 0, no inputs, amount 1.
  ControllerRecord& Modulator(int32_t k, float rate = 1.0f, TableRecord* table = nullptr);
  // Routes Controller k to `bits` on `layer`.
  void Route(int32_t layer, int32_t k, uint32_t bits);
  // Maps key 60 of `layer` to zone `zone` on channel 0 and plays it through NoteOn; returns the
  // newest voice.
  Voice* Note(int32_t zone, int32_t layer = 0, int32_t key = 60);
  // One modulation update of `voice` as the render cycle runs it for the first voice of a layer.
  static void Update(Voice* voice, int32_t layerVoice = 1);

  ControllerRecord controllers[kSceneControllers] = {};
  float steppingValues[kTableValueCount] = {};
  TableRecord stepping{};  // 0, 10, 20, ... 120 (13 entries), then 0
};
