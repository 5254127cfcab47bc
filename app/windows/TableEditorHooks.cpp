// The Table editor's hooks, empty until its install step fills them.
#include "app/windows/TableEditorHooks.h"

TableEditorHooks gTableEditorHooks;
