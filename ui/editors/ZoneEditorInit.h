// The Zone editor's start-up step.
#pragma once

// Main thread, after the windows, the built-in tables and the audio memory exist: the default
// zone, the Play panel's pane states, the built-in Envelope, the transpose strings and the
// filter curves. False, after the memory alert, when the default zone could not be made.
bool InitZoneEditor();
