// The Controller names the choice fields list: entry k + 1 names Controller k. Main thread only.
#pragma once

#include "data/libraries/Libraries.h"

constexpr int kControllerNameSize = 16;
extern char gControllerNames[kMaxControllers + 1][kControllerNameSize];
