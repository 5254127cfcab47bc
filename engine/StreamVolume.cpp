// Storage of the disk stream's volume.
#include "engine/StreamVolume.h"

std::atomic<uint8_t> gStreamVolume{127};
