// The input follower step (nothing to analyse yet).
#include "engine/devices/InputFollower.h"

void RunInputFollower() noexcept {}
