// Sizing the audio memory for the buffer lengths a loaded Setup stores: the block is resized
// when the lengths need more, shrunk in proportion when memory is short, and the minimum
// lengths drawn from the spare bytes of the block. Main thread, engine stopped.
#pragma once

#include <cstdint>

#include "data/setup/PreferencesRecord.h"

// The problem flag of lengths that did not fit into the memory obtained.
constexpr uint32_t kSetupMemoryProblem = 0x80;

using ResizeAudioMemoryProc = int16_t (*)(int32_t bytes) noexcept;

// Stored lengths in ms, any value a file holds: a negative one counts as its minimum and the
// total is capped at the budget. Tries `resize` up to six times, each try 90 % of the last,
// then once with the minimum lengths; when that fails too, alert 10, gRunState 0 and false.
// A raise to a minimum moves bytes from gAudioMemoryReserve only when the locked part lacks
// them and the reserve holds them. Ends with LayOutAudioMemory.
bool SizeSetupAudioMemory(int64_t outputMs, int64_t sampleMs, int64_t busMs, uint32_t& problems,
                          ResizeAudioMemoryProc resize);
