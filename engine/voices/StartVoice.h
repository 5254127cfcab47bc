// Starting a voice on a Zone and fixing a recorded zone's length, with the per-layer sostenuto
// flags that a started voice takes over.
#pragma once

#include <atomic>
#include <cstdint>

#include "data/records/PresetRecord.h"
#include "engine/voices/Voice.h"

// 1 while a Voice Layer's sostenuto pedal is down, one per layer. Written by the audio thread
// (pedal messages during MIDI dispatch), read by the audio thread when a voice starts.
extern std::atomic<int32_t> gSostenutoFlags[kVoiceLayerCount];

// Audio thread (MIDI dispatch, audition): makes the free `voice` play or record `zone` for
// `key` (0..127) and `velocity` (0..127) on Voice Layer `layer` (0..15). Counts the voice in
// the zone's sounding voices and in gPlayingVoiceCount or gRecordingVoiceCount; the caller
// sets Age, attaches the layer's Controllers and links the voice into the active list.
void StartVoice(Voice* voice, ZoneRecord* zone, int8_t layer, int32_t key,
                int32_t velocity) noexcept;

// Audio thread (note-off of a recording of dynamic length): the zone's length, end and length
// units become `frames`, held to what remains of the Sample Buffer from the zone's start.
void SetZoneRecordedLength(ZoneRecord* zone, int32_t frames) noexcept;
