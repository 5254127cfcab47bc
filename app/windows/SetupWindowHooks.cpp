// The Setup window's hooks, empty until the window's code installs itself.
#include "app/windows/SetupWindowHooks.h"

SetupWindowHooks gSetupWindowHooks;
