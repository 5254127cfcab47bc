// Storage of the editors' current items.
#include "data/libraries/EditorSelection.h"

// Defines the editors' shared selection state, all starting at 0, so no Table request or redraw is
// pending.
std::atomic<int32_t> gZoneToEdit{0};
int32_t gShownZone;
int32_t gEditedEnvelope;
std::atomic<int32_t> gEditedTable{0};
std::atomic<int32_t> gRequestedTable{0};
std::atomic<int32_t> gTableValuesChanged{0};
int32_t gEditedController;
int32_t gCurrentPattern;
