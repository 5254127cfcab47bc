// The three auxiliary players (preview, stream, one-shot): made at start-up, mixed into
// device pair 1 by the output callback, disposed at quit.
#pragma once

#include "engine/players/AuxPlayer.h"
#include "platform/audio/AudioBuffers.h"

extern AuxPlayer gPreviewPlayer;
extern AuxPlayer gStreamPlayer;
extern AuxPlayer gOneShotPlayer;

// Main thread, start-up (InitAudio): makes the preview, stream and one-shot players with their
// callbacks. They need nothing from the system, so this always succeeds.
bool CreateSoundChannels() noexcept;
// Main thread, at quit: StopAudio.
void ShutDownAudio() noexcept;
// Main thread, at quit with the engine stopped: quiets and forgets the players (also those never
// made), frees a preview's memory and closes the stream's file, then releases the audio memory
// (also when there is none).
void DisposeSoundChannels() noexcept;

// Audio thread, under gEngineLock, at the start of each buffer: takes the players' commands.
void DrainSoundChannels() noexcept;
// Audio thread, under gEngineLock: adds the players to device pair 1 of `output`.
void MixSoundChannels(AudioBufferList& output, int32_t frames) noexcept;
