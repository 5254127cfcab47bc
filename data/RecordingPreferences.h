// The preferences the recording code reads: whether recordings are written to files, and the
// recording counter as the preferences file last stored it. Main thread only.
#pragma once

#include <cstdint>

bool WriteRecordingsPreference();
void SetWriteRecordingsPreference(bool on);

// The counter stored in the preferences when they were last written (0..999).
int32_t StoredRecordingCounter();
void SetStoredRecordingCounter(int32_t counter);
