// The Setup window's stand-ins: each records its call.
#include "ui/setup/SetupPlaceholders.h"

#include "app/placeholders/PlaceholderCalls.h"

// None of these draws, invalidates or changes the window's state; a caller gets back control with
// only the call noted under the function's name.
void RebuildParameterSlots() { RecordPlaceholderCall("RebuildParameterSlots"); }
void RedrawMouseControlKeys() { RecordPlaceholderCall("RedrawMouseControlKeys"); }
void InvalidateMouseControl() { RecordPlaceholderCall("InvalidateMouseControl"); }
void InvalidateMouseControlNoteStrip() { RecordPlaceholderCall("InvalidateMouseControlNoteStrip"); }
