// Stand-in of attaching Controllers: records the call with the voice's number.
#include "engine/LayerControllers.h"

#include "engine/NeighbourCalls.h"
#include "engine/VoicePool.h"

void AttachLayerControllers(Voice& voice, int32_t layer) noexcept {
  RecordNeighbourCall(Neighbour::AttachLayerControllers, static_cast<int32_t>(&voice - gVoices),
                      layer);
}
