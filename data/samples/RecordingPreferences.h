// The preferences the recording and saving code reads: whether recordings are written to files,
// the recording counter as the preferences last stored it, and whether the Sample Buffer is
// saved with the Setup. Fields of gPreferences; main thread only.
#pragma once

#include <cstdint>

bool WriteRecordingsPreference();
void SetWriteRecordingsPreference(bool on);

// The counter stored in the preferences when they were last written (0..999).
int32_t StoredRecordingCounter();
void SetStoredRecordingCounter(int32_t counter);

bool SaveBufferWithSetupPreference();
void SetSaveBufferWithSetupPreference(bool on);
