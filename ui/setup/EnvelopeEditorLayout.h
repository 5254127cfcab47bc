// InitEnvelopeEditor: the Envelope editor's panes and its window picture. Main thread, at
// start-up.
#pragma once

// False when an allocation failed.
bool InitEnvelopeEditor();
