// Placeholders of the shell's neighbours that start-up and the loop call: drag handlers, the
// Apple-event handlers, the memory dialog and the Audio Setup window. Each records its call; the
// rest is said below.
#pragma once

#include <cstdint>

// Main thread, every function below.
void InstallDragHandlers();
void InstallAppleEventHandlers();
void CreateMemoryDialogProcs();
// The Audio Setup window's Cancel: the engine starts on the devices InitAudio chose, and
// stderr says so.
void ShowAudioSetupWindow();
// A high-level event: quit runs CloseSession, preferences the preferences dialog (recorded
// only), open-documents nothing.
void ProcessHighLevelEvent(uint32_t message);
