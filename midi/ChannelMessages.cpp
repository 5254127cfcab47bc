// Stand-ins of the channel-message handlers: record the calls.
#include "midi/ChannelMessages.h"

#include "engine/control/NeighbourCalls.h"

// Each handler hands its arguments, under its own Neighbour tag, to the shared call recorder and
// returns. No range is checked and no voice or zone is touched, so a key of -1 is recorded just as
// it came.
void PolyPressure(int32_t channel, int8_t key, int8_t pressure) noexcept {
  RecordNeighbourCall(Neighbour::PolyPressure, channel, key, pressure);
}

void ControlChange(int32_t channel, int8_t controller, int8_t value) noexcept {
  RecordNeighbourCall(Neighbour::ControlChange, channel, controller, value);
}

void ProgramChange(int32_t channel, int8_t program) noexcept {
  RecordNeighbourCall(Neighbour::ProgramChange, channel, program);
}

void ChannelPressure(int32_t channel, int8_t value) noexcept {
  RecordNeighbourCall(Neighbour::ChannelPressure, channel, value);
}

void PitchBend(int32_t channel, int8_t lsb, int8_t msb) noexcept {
  RecordNeighbourCall(Neighbour::PitchBend, channel, lsb, msb);
}
