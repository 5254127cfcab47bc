// The saturate controller's request: the Status window's refresh saturates the Sample Buffer
// region of the zone the Zone editor shows, and then takes the request back.
#pragma once

#include <atomic>
#include <cstdint>

// 1: a saturation is asked for. Set by the audio thread (the saturate controller during MIDI
// dispatch, only while it is 0), cleared by the main thread (the Status window's refresh).
extern std::atomic<int32_t> gSaturateRequest;
