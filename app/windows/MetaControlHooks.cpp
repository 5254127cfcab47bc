// Meta Control's hooks.
#include "app/windows/MetaControlHooks.h"

MetaControlHooks gMetaControlHooks;
