// The record of calls made to stand-ins for parts of the program that do not exist yet, so
// that tests can see what the engine and the MIDI layer asked of them, and what they answer.
#pragma once

#include <atomic>
#include <cstdint>

enum class Neighbour : int32_t {
  FeedControllersByNote,
  FeedControllers,
  PolyPressure,
  ControlChange,
  ProgramChange,
  ChannelPressure,
  PitchBend,
  AutoStepMidiProcessors,
  ProcessorsOnNote,
  ProcessorsOnPolyPressure,
  ProcessorsOnController,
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
// What a stand-in filter answers: non-zero means it consumed the event. All 0 (nothing
// consumed) unless a test sets one. Written by tests, read by any thread.
extern std::atomic<int32_t> gNeighbourAnswers[static_cast<int32_t>(Neighbour::Count)];

// Any thread: keeps one call; never blocks or allocates.
void RecordNeighbourCall(Neighbour function, int32_t a = 0, int32_t b = 0, int32_t c = 0,
                         int32_t d = 0) noexcept;
// Any thread: the answer set for `function`.
int32_t NeighbourAnswer(Neighbour function) noexcept;
// Main thread, callers quiet: forgets every call and every answer.
void ClearNeighbourCalls() noexcept;
// Main thread, callers quiet: calls of `function` kept so far.
int32_t CountNeighbourCalls(Neighbour function) noexcept;
