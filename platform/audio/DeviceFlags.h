// What a running device reports to the program: raised by the server's notification thread
// or the device callback, taken up by the main thread (and the xruns by the audio callback).
#pragma once

#include <atomic>
#include <cstdint>

// 1 once the device went away (server shutdown, fatal stream error, stalled callbacks).
// Written by the notification thread or the main thread's watchdog, cleared by the main thread.
extern std::atomic<int32_t> gDeviceDied;
// The server's new buffer size in frames, 0 when it did not change. Written by the
// notification thread, cleared by the main thread.
extern std::atomic<int32_t> gDeviceResized;
// Overload (xrun) reports not yet taken by the audio callback. Raised by the notification
// thread (JACK) or the device callback (a flagged RtAudio buffer counts once).
extern std::atomic<uint32_t> gDeviceXruns;
// 1 after a device warning that is neither a lost device nor a size change. Written by any
// thread, cleared by the main thread.
extern std::atomic<int32_t> gDeviceWarning;
// Microseconds() at the last device callback (or at the stream's start). Written by the
// device's thread, read by the main thread's watchdog.
extern std::atomic<uint64_t> gLastCallbackMicroseconds;
// Device callbacks run since the program started. Device's thread; read by anyone.
extern std::atomic<uint64_t> gDeviceCallbacks;
// Device periods the engine could not cut into its buffers, output as silence until the
// device is restarted at a size that fits. Device's thread; read by anyone.
extern std::atomic<uint64_t> gDeviceUnfitPeriods;

// Main thread, stream stopped: clears the flags of the last stream (a warning stays until it
// is posted) and stamps the callback time with now.
void ClearDeviceFlags() noexcept;

// Main thread: true when a stream of `frames` per call has not called back for
// max(8 periods, 500 ms) by the program's clock.
bool DeviceStalled(int32_t frames) noexcept;
