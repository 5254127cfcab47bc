// Controller changes reaching the private Controller copies in one voice's modulation slots.
// Stand-ins until the per-voice Controllers are built: each call is only recorded.
#pragma once

#include "data/records/ControllerRecord.h"
#include "engine/voices/Voice.h"

// Audio thread (MIDI dispatch): the slots of `voice` holding `controller` take `rate`.
void SetVoiceControllerRate(Voice& voice, const ControllerRecord& controller, float rate) noexcept;
// Audio thread (MIDI dispatch): the slots of `voice` holding `controller` take its rate.
void CopyControllerRateToVoice(Voice& voice, const ControllerRecord& controller) noexcept;
// Audio thread (MIDI dispatch): the slots of `voice` holding `controller` take its amount.
void CopyControllerAmountToVoice(Voice& voice, const ControllerRecord& controller) noexcept;
// Audio thread (MIDI dispatch): the slots of `voice` holding `controller` take its Table.
void CopyControllerTableToVoice(Voice& voice, const ControllerRecord& controller) noexcept;
