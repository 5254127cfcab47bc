// Meta Control's current Snap Set and sent state.
#include "data/libraries/MetaControlState.h"

#include <cstring>

int32_t gCurrentSnapSet = 0;
uint8_t gMetaControlSentState[kMidiStateRows][kMidiStateColumns];

void ClearMetaControlSentState() { std::memset(gMetaControlSentState, 0, sizeof gMetaControlSentState); }
