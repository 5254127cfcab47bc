// Storage of the Controller names.
#include "data/records/ControllerNames.h"

char gControllerNames[kMaxControllers + 1][kControllerNameSize];
