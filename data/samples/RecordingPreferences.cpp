// The recording and buffer-saving preferences, read from and written to gPreferences.
#include "data/samples/RecordingPreferences.h"

#include "data/setup/Preferences.h"

// Gives access to fields of gPreferences in memory: switches are stored as 1 or 0, and any nonzero
// value reads as on.
bool WriteRecordingsPreference() { return gPreferences.writeRecordings != 0; }
void SetWriteRecordingsPreference(bool on) { gPreferences.writeRecordings = on ? 1 : 0; }

int32_t StoredRecordingCounter() { return gPreferences.recordingCounter; }
// The value is stored as given; keeping it in range is up to the caller.
void SetStoredRecordingCounter(int32_t counter) { gPreferences.recordingCounter = counter; }

bool SaveBufferWithSetupPreference() { return gPreferences.saveSampleBufferWithSetup != 0; }
void SetSaveBufferWithSetupPreference(bool on) {
  gPreferences.saveSampleBufferWithSetup = on ? 1 : 0;
}
