// What the running devices report, taken up where it is safe: overloads at the start of the
// output callback (the only thread that may touch the voices), a lost device and a size
// change on the main thread.
#pragma once

#include <atomic>
#include <cstdint>

// Overload reports since the last release for overload. Audio thread.
extern std::atomic<int32_t> gOverloadCount;
// Overload messages the main thread has still to post. Raised by the audio thread.
extern std::atomic<int32_t> gOverloadMessages;

// Audio thread, under gEngineLock, at the start of every output buffer: takes the device's
// overload reports. With protection on every fourth report releases, within one buffer, the
// voice FindVoiceToSteal chooses (when voices are active) and asks for status 20; with it
// off every report asks for status 20.
void TakeOverloadReports() noexcept;

// Main thread: after a device was lost: stops the engine, lets go of every server, lists the
// devices anew on defaults and starts again on the first devices.
void RebuildAudioDevices() noexcept;

// Main thread (the periodic task): a lost device (server gone, stream closed, or callbacks
// stalled on a watched stream) rebuilds the devices and posts status 19; a size change
// restarts the engine at the server's size; other warnings post 22; overloads post 20.
void ServiceAudioDevices() noexcept;
