// Stand-in of the Controllers fed by notes: records the calls.
#include "engine/control/ControllerFeed.h"

#include "engine/control/NeighbourCalls.h"

void FeedControllersByNote(int32_t source, int32_t channel, int32_t key, int32_t value) noexcept {
  RecordNeighbourCall(Neighbour::FeedControllersByNote, source, channel, key, value);
}

void FeedControllers(int32_t channel, int32_t source, int32_t value) noexcept {
  RecordNeighbourCall(Neighbour::FeedControllers, channel, source, value);
}
