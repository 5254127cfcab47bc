// Storage of the Setup's session state.
#include "data/setup/SetupSession.h"

int32_t gSetupVersion;
int32_t gSetupHasCurrentFile;
int32_t gSaveAsRequested;
int32_t gAppReady = 1;
int32_t gRunState = 1;
