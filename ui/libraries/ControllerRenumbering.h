// What a Controller Cut renumbers once the library's slots moved down: the inputs of the
// remaining Controllers, and in every Preset (the edited one, the working copy and the stored
// ones) and every Voice Layer the controller map and the modulators' routing entries, so that
// the routing rule of the Presets still holds. Main thread, in the Cut's hold of gEngineLock.
#pragma once

#include <cstdint>

// Controller `cutNumber` (1-based) has left the library.
void RenumberAfterControllerCutHeld(int32_t cutNumber);
