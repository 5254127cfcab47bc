// Notes reaching the engine: NoteOn starts the zones a key is mapped to on every Voice Layer
// of the played Preset listening on the note's channel, NoteOff releases them.
#pragma once

#include <atomic>
#include <cstdint>

#include "data/records/PresetRecord.h"

struct Voice;

// 1 while a Voice Layer's sustain pedal is down, one per layer. Written by the audio thread
// (pedal messages during MIDI dispatch), read by the audio thread at note-on and note-off.
extern std::atomic<int32_t> gSustainFlags[kVoiceLayerCount];
// Note events the dispatcher took in the current buffer. Audio thread only; a note-on that
// steals a voice sets it to 4, so that no further note starts in that buffer.
extern int32_t gNoteEventsThisBuffer;
constexpr int32_t kNotesPerBuffer = 4;
// The key and channel of the newest note-on. Written by the audio thread, read by the main
// thread.
extern std::atomic<int32_t> gLastNoteKey;
extern std::atomic<int32_t> gLastNoteChannel;

// Audio thread (MIDI dispatch), under gEngineLock: starts the note (channel 0..15, key 0..127,
// velocity 1..127), then applies its note number and velocity as control sources. Anything
// out of range starts nothing.
void NoteOn(int32_t channel, int32_t key, int32_t velocity) noexcept;
// Audio thread (MIDI dispatch), under gEngineLock: the key goes up on every voice it started
// on the channel; per Voice Layer the newest of them is released, unless the layer's sustain
// pedal holds them all. Sostenuto-held voices only mark their key up.
void NoteOff(int32_t channel, int32_t key) noexcept;
// Audio thread (MIDI dispatch), under gEngineLock: the key of `voice` goes up as at a note-off:
// released unless a pedal holds it (see ReleaseAtKeyUp).
void KeyUpVoice(Voice& voice) noexcept;
// Audio thread (MIDI dispatch), under gEngineLock: releases `voice` unless its zone ignores
// note-off (end behaviour 2); a release that starts leaves the stop position in the zone and
// the voice's copy (the write position of a recording). `fixRecordedLength`: a recording of
// dynamic length also takes its recorded length, as at a note-off.
void ReleaseAtKeyUp(Voice& voice, bool fixRecordedLength) noexcept;
// Audio thread (MIDI dispatch), under gEngineLock: the voice and request part of NoteOn.
void StartZoneVoices(int32_t channel, int32_t key, int32_t velocity) noexcept;
