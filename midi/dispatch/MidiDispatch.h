// DispatchMidiQueues: after each rendered buffer the audio output thread runs the Midi Processors,
// hands at most 4 note events and 2 channel messages to the engine, and every 4th time steps
// the Midi Processors' held trigger keys.
#pragma once

#include <cstdint>

constexpr int32_t kChannelMessagesPerBuffer = 2;

// Dispatches since the last automatic processor step, 0..3. Audio thread only.
extern int32_t gDispatchCount;

// Audio thread, at the end of OutputIOProc (which holds it back while gAudioStopped is set).
void DispatchMidiQueues() noexcept;
// Main thread, engine stopped: installs DispatchMidiQueues in the output callback and the doors
// PostNote and PostChannelMessage for the engine's input follower, and publishes the Midi
// Processors' filter for the MIDI that arrives before its first buffer.
void InstallMidiDispatch() noexcept;
