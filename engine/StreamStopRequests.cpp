// Storage of the disk stream's stop requests.
#include "engine/StreamStopRequests.h"

std::atomic<int32_t> gStreamPlaying{0};
std::atomic<int32_t> gStreamStopRequests[16];
