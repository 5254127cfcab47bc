// The recording preferences, kept here until the preferences record holds them.
#include "data/RecordingPreferences.h"

namespace {
bool gWriteRecordings = false;
int32_t gStoredRecordingCounter = 0;
}  // namespace

bool WriteRecordingsPreference() { return gWriteRecordings; }
void SetWriteRecordingsPreference(bool on) { gWriteRecordings = on; }

int32_t StoredRecordingCounter() { return gStoredRecordingCounter; }
void SetStoredRecordingCounter(int32_t counter) { gStoredRecordingCounter = counter; }
