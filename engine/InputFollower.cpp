// The input follower step (nothing to analyse yet).
#include "engine/InputFollower.h"

void RunInputFollower() noexcept {}
