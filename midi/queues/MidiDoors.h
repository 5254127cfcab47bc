// PostNote and PostChannelMessage: how the rest of the program plays or sends MIDI. A posted
// event passes the same filters as received MIDI, is queued and recorded, and is sent on when
// MIDI thru is on.
#pragma once

#include <atomic>
#include <cstdint>

// Posts refused because their status was not one the door takes or a data byte was 0x80 or
// more; such a post is not queued, recorded or sent. Written by every poster.
extern std::atomic<uint32_t> gRejectedPosts;

// Any thread (input follower, computer keyboard, Setup and Mouse Control keys, Meta Control):
// plays (9n) or releases (8n) a note as if it had been received.
void PostNote(uint8_t status, uint8_t key, uint8_t velocity) noexcept;
// Any thread (input follower, Mouse Control sliders, Meta Control): posts An, Bn, Cn, Dn or
// En. For Cn and Dn the value travels in data2; data1 goes only to the Midi Processor filter.
void PostChannelMessage(uint8_t status, uint8_t data1, uint8_t data2) noexcept;
