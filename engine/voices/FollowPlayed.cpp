// Storage of the follow-played state.
#include "engine/voices/FollowPlayed.h"

std::atomic<int32_t> gFollowPlayedLayer{0};
