// InstallEnvelopeEditorCode: the Envelope editor's layout, draw callback, pane handlers and
// Edit hooks.
#pragma once

void InstallEnvelopeEditorCode();
