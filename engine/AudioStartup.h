// InitAudio: the start-up step that lists and selects the audio devices; the engine itself
// starts later, with the first StartAudio.
#pragma once

#include <cstdint>

// Note velocity of the input follower by input level. Main thread writes it at start-up.
extern uint8_t gFollowerVelocityTable[128];

// Main thread, start-up, after the audio memory: the Audio Setup side's hooks installed,
// output levels to 1.0, the devices listed and selected (gSavedDeviceMissing when a saved one is gone), the Audio Setup lists, the
// follower's velocity table. 0 only when the sound channels cannot be made.
int InitAudio() noexcept;
