// Stand-in of the remote-control note filter: records the call.
#include "midi/RemoteControl.h"

#include "engine/NeighbourCalls.h"

bool RemoteControlNote(uint8_t status, uint8_t key, uint8_t velocity) noexcept {
  RecordNeighbourCall(Neighbour::RemoteControlNote, status, key, velocity);
  return NeighbourAnswer(Neighbour::RemoteControlNote) != 0;
}
