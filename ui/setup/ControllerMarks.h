// The Controller Library's used marks after a controller pane changed: a row reads "\xa5 name"
// while its Controller drives something, "  name" once it does not. Main thread.
#pragma once

#include <cstdint>

// Unmarks Controller `number` (1-based) unless it is still used; 0 and numbers without a
// record do nothing.
void UnmarkControllerIfUnused(int32_t number);
// `oldNumber` unmarked unless still used, then `newNumber` marked; 0 stands for none.
void UpdateControllerLibraryMarks(int32_t oldNumber, int32_t newNumber);
