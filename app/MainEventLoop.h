// The main thread's loop: waits for events, starts the engine after the first wait, and hands
// mouse-downs, keys, updates, menu choices and high-level events to their handlers.
#pragma once

#include <cstdint>

#include "platform/ui/events/Events.h"

// Main thread.
extern EventRecord gEvent;            // the event being handled
extern int32_t gLayerDigitPending;    // 1 after the first of two typed layer digits
extern int32_t gTypedLayerNumber;     // the layer number being typed
extern int32_t gTuningViewRequested;  // flipped by Tab; read by the periodic task

// Main thread: runs until gRunState is no longer 1. The first wait has no timeout, so the
// first pass (which starts the engine) comes at once.
void MainEventLoop();
// Main thread: the engine and the envelope tables it plays with.
void StartEngineOnFirstEvent();
// Main thread: one event to its handler, as the loop hands it on.
void DispatchEvent(const EventRecord& event);
void HandleMouseDown(const EventRecord& event);
void HandleKeyDown(const EventRecord& event);
// Main thread: a typed layer digit 0..9; the second of two selects the Voice Layer 1..16.
void SelectVoiceLayerByDigits(int digit);
