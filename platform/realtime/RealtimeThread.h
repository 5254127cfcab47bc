// The mark that tells the threads which must never block or allocate (the audio callbacks)
// from the others, so that lock helpers and the test tripwire can recognise them.
#pragma once

// Any thread: marks or unmarks the calling thread as real-time.
void MarkRealtimeThread(bool realtime) noexcept;
// Any thread: true while the calling thread is marked real-time.
bool IsRealtimeThread() noexcept;
