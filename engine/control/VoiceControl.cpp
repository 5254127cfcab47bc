// Stand-in of voice control: records the call.
#include "engine/control/VoiceControl.h"

#include "engine/control/NeighbourCalls.h"

void ApplyControlToVoices(int32_t mask, int32_t layer, int32_t key, int32_t value) noexcept {
  RecordNeighbourCall(Neighbour::ApplyControlToVoices, mask, layer, key, value);
}
