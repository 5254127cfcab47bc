// How a source or destination name is shown in the Midi Setup pop-ups: its UTF-8 cut at a
// character boundary to fit 63 bytes, or "?" for a name that is not valid UTF-8.
#pragma once

#include <cstdint>

constexpr int32_t kMidiMenuNameBytes = 64;  // 63 bytes and the NUL

// Any thread: the pop-up text of `name` (NUL-terminated) in `out`.
void MidiMenuName(const char* name, char (&out)[kMidiMenuNameBytes]) noexcept;
