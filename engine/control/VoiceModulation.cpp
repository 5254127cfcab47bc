// The modulation update of a voice, and the end of its modulation.
#include "engine/control/VoiceModulation.h"

#include "data/records/PresetRecord.h"
#include "engine/control/ControlActivity.h"
#include "engine/control/ControllerInputs.h"
#include "engine/control/ControllerSteps.h"
#include "engine/control/ModulationRules.h"
#include "engine/control/ModulationSlots.h"
#include "engine/devices/AudioDevices.h"
#include "engine/render/Saturate.h"

namespace {

// Advances a voice's modulation slots and applies their values, and later ends them. An update
// first steps the library Controllers, for a layer's first voice only, then feeds the voice's
// inputs and steps its slots in a fixed order. Stopping hands each linked slot's step back through
// its savedStepLink.
void StepSlots(Voice& voice, VoiceZoneCopy& copy, bool firstOfLayer, float framesPer64) noexcept {
  const PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
  PresetActivityBlock* activity = firstOfLayer && preset ? preset->activity : nullptr;
  for (const int32_t s : kSlotUpdateOrder) {
    ModulationSlot& slot = voice.Slots[s];
    if (slot.active == 0 || !SlotAppliesTo(s, copy.type)) continue;
    ControllerRecord& controller = slot.controller;
    const ControllerAdvance advance = AdvanceController(controller, framesPer64);
    if (advance == ControllerAdvance::Waiting) continue;
    const float y = ControllerStepValue(controller, controller.step);
    if (activity) MarkActivityOnce(activity, voice.Layer, kSlotDestination[s], SaturatingTrunc(y));
    // Applied before the end is checked, so a Controller's last value still reaches the voice.
    ApplyModulation(voice, copy, s, y, controller.amount);
    if (advance == ControllerAdvance::Ended) slot.active = 0;
  }
}

}  // namespace

void UpdateVoiceModulation(Voice& voice, VoiceZoneCopy& copy, int32_t layerVoice) noexcept {
  if (copy.noControl != 0) return;
  const float framesPer64 = static_cast<float>(gOutputFrames) / 64.0f;
  // Tied to the layer's first voice so that further voices do not advance the shared Controllers
  // again.
  if (layerVoice == 1) StepLibraryControllers(framesPer64);
  FeedControllerInputs(voice);
  StepSlots(voice, copy, layerVoice == 1, framesPer64);
}

void StopVoiceModulation(Voice& voice) noexcept {
  for (const int32_t s : kSlotStopOrder) {
    ModulationSlot& slot = voice.Slots[s];
    slot.active = 0;
    if (!slot.savedStepLink) continue;
    *slot.savedStepLink = slot.controller.step;
    // Dropping the link makes a second stop harmless: it cannot write an outdated step back.
    slot.savedStepLink = nullptr;
  }
}

// Unlike StopVoiceModulation, this discards the links without writing any step back through them.
void EmptyVoiceModulation(Voice& voice) noexcept {
  for (ModulationSlot& slot : voice.Slots) {
    slot.active = 0;
    slot.savedStepLink = nullptr;
  }
}
