// The Envelope library as it starts: the envelope time table for 64-frame buffers and the
// built-in Envelope 0 "On Off" as its only Envelope.
#pragma once

// Main thread, engine stopped or not yet started (a Setup without an Envelope library file,
// a default Setup, start-up).
void InitEnvelopeLibrary() noexcept;
