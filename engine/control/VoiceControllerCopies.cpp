// Stand-ins of the per-voice Controller copies: record the voice, the Controller's id and, for
// a rate, its bits.
#include "engine/control/VoiceControllerCopies.h"

#include <bit>

#include "engine/control/NeighbourCalls.h"
#include "engine/voices/VoicePool.h"

namespace {

// Turns each Controller change for a voice into one entry of the call record, without touching the
// voice. The voice is logged as its index in gVoices, so it must be an element of that array.
int32_t VoiceNumber(const Voice& voice) noexcept { return static_cast<int32_t>(&voice - gVoices); }

}  // namespace

// The rate's bits are kept unchanged, so a test can compare it exactly: 1.0f is recorded as
// 0x3F800000.
void SetVoiceControllerRate(Voice& voice, const ControllerRecord& controller, float rate) noexcept {
  RecordNeighbourCall(Neighbour::SetVoiceControllerRate, VoiceNumber(voice), controller.id,
                      std::bit_cast<int32_t>(rate));
}

// Logs the rate held in the record, where SetVoiceControllerRate logs the one passed in.
void CopyControllerRateToVoice(Voice& voice, const ControllerRecord& controller) noexcept {
  RecordNeighbourCall(Neighbour::CopyControllerRateToVoice, VoiceNumber(voice), controller.id,
                      std::bit_cast<int32_t>(controller.rate));
}

void CopyControllerAmountToVoice(Voice& voice, const ControllerRecord& controller) noexcept {
  RecordNeighbourCall(Neighbour::CopyControllerAmountToVoice, VoiceNumber(voice), controller.id,
                      std::bit_cast<int32_t>(controller.amount));
}

void CopyControllerTableToVoice(Voice& voice, const ControllerRecord& controller) noexcept {
  // Already an integer, so it needs no bit cast.
  RecordNeighbourCall(Neighbour::CopyControllerTableToVoice, VoiceNumber(voice), controller.id,
                      controller.steppedTableNumber);
}
