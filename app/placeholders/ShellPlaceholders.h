// Placeholders of the shell's neighbours that start-up and the loop call: drag handlers, the
// Apple-event handlers and the computer keyboard's MIDI map. Each records its call; the rest is said below.
#pragma once

#include <cstdint>

// Main thread, every function below.
void InstallDragHandlers();
void InstallAppleEventHandlers();
void InitKeyboardMidiMap();
// A high-level event: quit runs CloseSession, preferences the preferences dialog,
// open-documents nothing.
void ProcessHighLevelEvent(uint32_t message);
