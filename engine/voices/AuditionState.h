// The Sample editor audition's state that the render cycle changes when a recording ends.
#pragma once

#include <atomic>
#include <cstdint>

// 0 no audition; the render cycle sets 3 when a recording ends during one. Main and audio.
extern std::atomic<int32_t> gSampleEditorAudition;
// 1 while an audition voice sounds; the render cycle clears it when a recording ends.
extern std::atomic<int32_t> gAuditionVoiceActive;
