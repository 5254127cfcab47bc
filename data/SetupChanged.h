// Set by every change that the Setup file must save; cleared when it is saved. Main thread only.
#pragma once

#include <cstdint>

extern int32_t gSetupChanged;
