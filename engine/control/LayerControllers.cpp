// Stand-in of attaching Controllers: records the call with the voice's number.
#include "engine/control/LayerControllers.h"

#include "engine/control/NeighbourCalls.h"
#include "engine/voices/VoicePool.h"

void AttachLayerControllers(Voice& voice, int32_t layer) noexcept {
  RecordNeighbourCall(Neighbour::AttachLayerControllers, static_cast<int32_t>(&voice - gVoices),
                      layer);
}
