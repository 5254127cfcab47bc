// The Envelope editor's drawing and the name wherever it is shown. Main thread.
#pragma once

#include "platform/ui/drawing/Regions.h"

// The window's draw callback: the Envelope's number, then DrawEnvelopeFields.
void ShowEnvelopeInEditor(RgnHandle visible);
// The name and the four settings; nothing when gEditedEnvelope lies outside the library.
void DrawEnvelopeFields();
// After a rename, an undo or a redo: the library row, the Envelopes menu, and the windows that
// show the name.
void RefreshEnvelopeName();
