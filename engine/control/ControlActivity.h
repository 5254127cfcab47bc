// The activity the Setup window shows: per Voice Layer and destination a flag and the last
// 7-bit value, written into the played Preset's activity block as control reaches a parameter.
#pragma once

#include <cstdint>

#include "data/records/PresetRecord.h"

// Audio thread: sets the flag of (layer, destination) and stores `value`, held to 0..127. The
// window reads the bytes unlocked, so both are relaxed atomic stores. No block: nothing.
void MarkActivity(PresetActivityBlock* block, int32_t layer, RoutingDestination destination,
                  int32_t value) noexcept;
// Audio thread: the same, only while the flag of (layer, destination) is still clear; a set
// flag keeps the value shown until the window clears it.
void MarkActivityOnce(PresetActivityBlock* block, int32_t layer, RoutingDestination destination,
                      int32_t value) noexcept;
