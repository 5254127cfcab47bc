// The controller side of the Midi Processors: one input message of a channel becomes a note or
// another message, and Activity mode's hold and decay.
#pragma once

#include <cstdint>

// Audio thread: the controller-side processors that match (status, data1) act on data2.
void RunControllerJob(uint8_t status, uint8_t data1, uint8_t data2) noexcept;
// Audio thread: one 5 ms Activity tick of every controller-side processor in mode "Activity".
void RunActivityTick() noexcept;
