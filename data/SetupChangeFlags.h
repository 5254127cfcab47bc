// Whether the Setup has changes that are not saved yet; set by whatever changes it.
// Main thread only.
#pragma once

#include <cstdint>

extern int32_t gSetupChanged;
