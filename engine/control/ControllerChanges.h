// Changes of a Controller's rate, amount or stepped Table carried into the modulation slots of
// a sounding voice that hold a copy of it, and the main thread's entries for every voice.
#pragma once

#include "data/records/ControllerRecord.h"
#include "engine/voices/Voice.h"

// Audio thread (modulation update, Controllers fed by MIDI), or the main thread under
// gEngineLock: every active slot of `voice` holding `controller` (matched by id), except the
// Fuzz and Table Length slots, takes that rate, amount or stepped Table. Phase, step and the
// other fields of the copy stay.
void SetVoiceControllerRate(Voice& voice, const ControllerRecord& controller, float rate) noexcept;
void CopyControllerRateToVoice(Voice& voice, const ControllerRecord& controller) noexcept;
void CopyControllerAmountToVoice(Voice& voice, const ControllerRecord& controller) noexcept;
void CopyControllerTableToVoice(Voice& voice, const ControllerRecord& controller) noexcept;

// Main thread (the Controller editor's rate field): takes gEngineLock and gives every sounding
// voice's slots of `controller` its new rate.
void CopyControllerRateToSoundingVoices(const ControllerRecord& controller) noexcept;
// Main thread, before `controller` is freed while voices sound: takes gEngineLock, idles every
// slot of every voice linked to it and clears the link, so that no stop writes into it later.
void UnlinkControllerFromVoices(const ControllerRecord& controller) noexcept;
