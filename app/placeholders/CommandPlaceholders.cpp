// The commands' stand-ins: each records its name.
#include "app/placeholders/CommandPlaceholders.h"

#include "app/placeholders/PlaceholderCalls.h"

int32_t gPlaceholderUndoStates[kWindowCount] = {};

void NormaliseShownZone() { RecordPlaceholderCall("NormaliseShownZone"); }
void ReverseSelection() { RecordPlaceholderCall("ReverseSelection"); }
void FadeInSelection() { RecordPlaceholderCall("FadeInSelection"); }
void FadeOutSelection() { RecordPlaceholderCall("FadeOutSelection"); }

void RunWindowRoutine(const char* name) { RecordPlaceholderCall(name); }

int32_t EditorUndoState(WindowNumber n) { return IsRegistryWindow(n) ? gPlaceholderUndoStates[n] : 0; }
