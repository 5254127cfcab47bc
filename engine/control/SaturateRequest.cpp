// Storage of the saturate controller's request.
#include "engine/control/SaturateRequest.h"

std::atomic<int32_t> gSaturateRequest{0};
