// Attaching the Controllers routed to a Voice Layer to a voice it starts.
#include "engine/control/LayerControllers.h"

#include <algorithm>

#include "data/libraries/Libraries.h"
#include "data/records/ControllerSource.h"
#include "data/records/PresetRecord.h"
#include "data/records/TableRecord.h"
#include "engine/control/ModulationSlots.h"
#include "engine/control/VoiceModulation.h"

namespace {

// A saved step written at run time may lie outside a Table: such a resume starts afresh.
int32_t ResumeStep(int32_t saved) noexcept {
  // -1 passes because it is the state before the first step: the next advance adds 1 and lands on
  // entry 0. A step inside the value array but past a shorter Table's length passes too, and
  // AdvanceController deals with it.
  return saved >= -1 && saved <= kTableValueCount - 1 ? saved : -1;
}

void ResetController(ControllerRecord& controller) noexcept {
  // A start phase of 0.25 gives 0.75, a quarter short of a step; 0 gives 1, so the first advance
  // steps at once unless the rate is negative.
  controller.phase = 1.0f - controller.startPhase;
  controller.step = -1;
  if (controller.amountInputNumber == 0) controller.amount = 1.0f;
}

void AttachSlot(ModulationSlot& slot, int32_t s, ControllerRecord& controller,
                bool resume) noexcept {
  slot.active = 1;
  slot.controller = controller;
  // Points into the library record, not the slot's copy, so the record must outlive the link or be
  // unlinked first.
  slot.savedStepLink = &controller.savedStep;
  if (resume) {
    slot.controller.step = ResumeStep(controller.savedStep);
  } else {
    // The copied step is -1 after the reset and is replaced here. The two slots kept at -1 reach
    // entry 0 with their first step, while the others already stand on it.
    slot.controller.step = s == kSlotAbsStart || s == kSlotSpOffset ? -1 : 0;
  }
}

}  // namespace

void AttachLayerControllers(Voice& voice, int32_t layer) noexcept {
  EmptyVoiceModulation(voice);
  // Loaded once, so the masks of all Controllers come from the same preset.
  const PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
  const bool routed = preset && layer >= 0 && layer < kVoiceLayerCount;
  const bool resume = voice.ZoneCopy.continueControllers != 0;
  const int32_t count = std::clamp(gControllerCount, 0, kMaxControllers);
  for (int32_t k = 0; k < count; ++k) {
    ControllerRecord* controller = gControllers[k];
    if (!controller) continue;
    // Comes before the routing checks, so Controllers that this layer does not use restart as
    // well, and before the copy, so slots receive the reset phase.
    ResetController(*controller);
    if (!routed) continue;
    const auto mask = static_cast<uint32_t>(preset->routing[layer][ControllerSourceOfController(k)]);
    if (mask == 0) continue;
    for (int32_t s = 0; s < kModulationSlots; ++s) {
      if ((mask & RoutingBit(kSlotDestination[s])) != 0)
        AttachSlot(voice.Slots[s], s, *controller, resume);
    }
  }
}
