// The Pattern editor's hooks, empty until its install step fills them.
#include "app/windows/PatternEditorHooks.h"

PatternEditorHooks gPatternEditorHooks;
