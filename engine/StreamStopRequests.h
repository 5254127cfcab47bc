// What the disk stream player is asked by MIDI: whether a stream plays, and per channel a
// request that the stream of that channel stop (all-notes-off on a layer of the channel).
#pragma once

#include <atomic>
#include <cstdint>

// 1 while a disk stream plays. Written by the stream player, read by the audio thread.
extern std::atomic<int32_t> gStreamPlaying;
// 1: the stream of that MIDI channel (0..15) is to stop. Set by the audio thread (MIDI
// dispatch), cleared by the stream player when it takes the request.
extern std::atomic<int32_t> gStreamStopRequests[16];
