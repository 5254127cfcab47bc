// The Status window's hooks.
#include "app/windows/StatusWindowHooks.h"

StatusWindowHooks gStatusWindowHooks;
