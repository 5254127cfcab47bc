// The record of calls made to stand-ins for parts of the program that do not exist yet, so
// that tests can see what the engine and the MIDI layer asked of them.
#pragma once

#include <atomic>
#include <cstdint>

enum class Neighbour : int32_t {
  AttachLayerControllers,
  SetVoiceControllerRate,
  CopyControllerRateToVoice,
  CopyControllerAmountToVoice,
  CopyControllerTableToVoice,
  Count,
};

struct NeighbourCall {
  Neighbour function;
  int32_t args[4];
};

constexpr int32_t kNeighbourCallCapacity = 4096;

// Written by whichever thread calls a stand-in; read by tests once the callers are quiet.
// Calls beyond the capacity are counted but not kept.
extern NeighbourCall gNeighbourCalls[kNeighbourCallCapacity];
extern std::atomic<int32_t> gNeighbourCallCount;

// Any thread: keeps one call; never blocks or allocates.
void RecordNeighbourCall(Neighbour function, int32_t a = 0, int32_t b = 0, int32_t c = 0,
                         int32_t d = 0) noexcept;
// Main thread, callers quiet: forgets every call.
void ClearNeighbourCalls() noexcept;
// Main thread, callers quiet: calls of `function` kept so far.
int32_t CountNeighbourCalls(Neighbour function) noexcept;
