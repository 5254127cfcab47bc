// Storage of the Controller names.
#include "data/ControllerNames.h"

char gControllerNames[kMaxControllers + 1][kControllerNameSize];
