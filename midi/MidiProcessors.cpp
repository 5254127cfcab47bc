// Stand-ins of the Midi Processor filters and steps: record the calls.
#include "midi/MidiProcessors.h"

#include "engine/control/NeighbourCalls.h"

// Each filter records its call first and then turns the answer held for its own Neighbour tag into
// a bool, nonzero meaning consumed, so one filter can consume while the others let events pass.
// The automatic step has no answer and is only recorded.
bool ProcessorsOnNote(uint8_t status, uint8_t key, uint8_t velocity) noexcept {
  RecordNeighbourCall(Neighbour::ProcessorsOnNote, status, key, velocity);
  return NeighbourAnswer(Neighbour::ProcessorsOnNote) != 0;
}

bool ProcessorsOnPolyPressure(uint8_t status, uint8_t key, uint8_t pressure) noexcept {
  RecordNeighbourCall(Neighbour::ProcessorsOnPolyPressure, status, key, pressure);
  return NeighbourAnswer(Neighbour::ProcessorsOnPolyPressure) != 0;
}

bool ProcessorsOnController(uint8_t status, uint8_t data1, uint8_t data2) noexcept {
  RecordNeighbourCall(Neighbour::ProcessorsOnController, status, data1, data2);
  return NeighbourAnswer(Neighbour::ProcessorsOnController) != 0;
}

void AutoStepMidiProcessors() noexcept { RecordNeighbourCall(Neighbour::AutoStepMidiProcessors); }
