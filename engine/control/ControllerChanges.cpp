// Controller changes reaching the slots of voices.
#include "engine/control/ControllerChanges.h"

#include "engine/control/ModulationSlots.h"
#include "engine/voices/VoicePool.h"
#include "platform/realtime/EngineLock.h"

namespace {

// Carries a changed rate, amount or stepped Table from a Controller into the copies that voice
// slots hold. The per-voice functions share one loop, which picks slots by Controller id and hands
// each copy to a small write function that sets a single field. They take no lock themselves,
// while the two entries that go over many voices hold the engine lock for the whole walk.
template <typename Write>
void ForSlotsOf(Voice& voice, const ControllerRecord& controller, Write write) noexcept {
  for (int32_t s = 0; s < kModulationSlots; ++s) {
    ModulationSlot& slot = voice.Slots[s];
    if (slot.active == 0 || !SlotFollowsChanges(s) || slot.controller.id != controller.id) continue;
    write(slot.controller);
  }
}

}  // namespace

void SetVoiceControllerRate(Voice& voice, const ControllerRecord& controller, float rate) noexcept {
  ForSlotsOf(voice, controller, [rate](ControllerRecord& copy) { copy.rate = rate; });
}

void CopyControllerRateToVoice(Voice& voice, const ControllerRecord& controller) noexcept {
  SetVoiceControllerRate(voice, controller, controller.rate);
}

void CopyControllerAmountToVoice(Voice& voice, const ControllerRecord& controller) noexcept {
  const float amount = controller.amount;
  ForSlotsOf(voice, controller, [amount](ControllerRecord& copy) { copy.amount = amount; });
}

void CopyControllerTableToVoice(Voice& voice, const ControllerRecord& controller) noexcept {
  TableRecord* table = controller.steppedTable;
  ForSlotsOf(voice, controller, [table](ControllerRecord& copy) { copy.steppedTable = table; });
}

void CopyControllerRateToSoundingVoices(const ControllerRecord& controller) noexcept {
  LockEngine();
  int32_t walked = 0;
  // The count ends the walk after kVoiceCount voices even if the list were linked into a ring, so
  // the lock is released in either case.
  for (Voice* voice = gActiveVoices; voice && walked < kVoiceCount; voice = voice->Next, ++walked) {
    CopyControllerRateToVoice(*voice, controller);
  }
  UnlockEngine();
}

void UnlinkControllerFromVoices(const ControllerRecord& controller) noexcept {
  // Slots are matched by the address of this record's own savedStep, not by id, because that
  // address is what would dangle once the record is freed.
  const int32_t* saved = &controller.savedStep;
  LockEngine();
  // Walks the whole voice array rather than the active list, so a link left in a voice outside
  // that list is cleared too.
  for (Voice& voice : gVoices) {
    for (ModulationSlot& slot : voice.Slots) {
      if (slot.savedStepLink != saved) continue;
      slot.active = 0;
      slot.savedStepLink = nullptr;
    }
  }
  UnlockEngine();
}
