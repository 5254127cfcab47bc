// The Mouse Control window's hooks.
#include "app/windows/MouseControlHooks.h"

MouseControlHooks gMouseControlHooks;
