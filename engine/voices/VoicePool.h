// The 128 voices, the free and active lists and the counts of the voices on them.
// The audio thread takes and gives back voices; the main thread walks the lists only under
// gEngineLock or with the engine stopped.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/voices/Voice.h"
#include "platform/audio/OfflineDevice.h"

constexpr int32_t kVoiceCount = 128;
// Voices whose filters the renderer runs together, and the most frames of one buffer.
constexpr int32_t kFilterGroupSize = 4;
constexpr int32_t kFilterGroupFrames = kMaxDeviceFrames;

extern Voice gVoices[kVoiceCount];
extern Voice* gFreeVoices;    // head of the free list
extern Voice* gActiveVoices;  // head of the active list, newest first
// Voices on the active list that play (zone type other than 1) and that record (type 1).
// Written by the audio thread (the main thread with the engine stopped), read by all.
extern std::atomic<int16_t> gPlayingVoiceCount;
extern std::atomic<int16_t> gRecordingVoiceCount;
extern std::atomic<int32_t> gMaxVoices;  // limit on playing voices for new notes (main writes)
// The preferences' limit, 1..128. Written by the main thread, read by the audio thread (the
// voice-limit controller scales it).
extern std::atomic<int32_t> gConfiguredMaxVoices;
extern int32_t gVoiceSerial;             // audio thread: one more per note-on
// Audio thread (render cycle): the levelled frames of the voices of a filter group, as
// interleaved stereo, waiting to be filtered together; allocated with the voices.
extern float gFilterGroupScratch[kFilterGroupSize][2 * kFilterGroupFrames];
// The same for voices that mix frame by frame: each frame's offset and left and right factors.
extern float gFilterGroupMixScratch[kFilterGroupSize][3 * kFilterGroupFrames];

// Main thread, engine stopped (or start-up): voice 127 heads the free list, then 126 ... 0.
void BuildFreeVoiceList() noexcept;
// Audio thread: the head of the free list, unlinked; null when every voice is in use.
Voice* PopFreeVoice() noexcept;
// Audio thread: puts a started voice at the head of the active list.
void PushActiveVoice(Voice* voice) noexcept;
// Audio thread (render cycle): puts a retired voice at the head of the free list.
void PushFreeVoice(Voice* voice) noexcept;
