// Stopping, starting and resetting the whole engine around structural changes.
#pragma once

#include <atomic>
#include <cstdint>

// 1 while the audio callbacks are installed. Written by the main thread.
extern std::atomic<int32_t> gAudioRunning;
// 1 after StopAudio and while the main thread walks the voice lists: the output callback
// then holds back MIDI dispatch. Written by the main thread, read by the audio thread.
extern std::atomic<int32_t> gAudioStopped;

// Main thread: releases the active voices, removes the callbacks, then drops every voice.
// Nothing happens while stopped.
void StopAudio() noexcept;
// Main thread: installs the callbacks and starts the device. Nothing happens while running,
// nor while the audio memory has no layout.
void StartAudio() noexcept;
// Main thread: the panic reset. Stops, drops every voice, waits a quarter of the
// double-click time, clears the counts and the computer keyboard's latched notes, restarts,
// and only then lets MIDI be dispatched again. An engine that was stopped stays stopped.
void ResetVoices() noexcept;
