// The preferences in memory and the preferences file "Vorn X Preferences" in the user's
// preferences folder: reading it at start-up, gathering the settings and writing it at quit.
// Main thread only.
#pragma once

#include <cstdint>

#include "data/setup/PreferencesRecord.h"
#include "data/files/StandardFileReply.h"

extern PreferencesRecord gPreferences;
// 1 when a valid preferences file was read at start-up.
extern int32_t gPreferencesLoaded;
// The two spare file replies whose locations the preferences keep.
extern StandardFileReply gSpareFileReplyA;
extern StandardFileReply gSpareFileReplyB;

constexpr const char* kPreferencesFileName = "Vorn X Preferences";

// Reads the preferences file and applies it; a missing, short or foreign file (wrong magic) is
// not reported and installs the first-run defaults instead. Builds gLevelVelocityTable.
void ReadPreferences();

// Fills gPreferences from the settings' globals, the engine and the windows.
void GatherPreferences();

// The selected devices' ids, the devices' current buffer sizes, the input and output pairs,
// the devices' pair counts and the follower input into gPreferences; without an engine, or with no device
// listed (ids only), the fields keep their values.
void GatherAudioDevicePreferences();

// Gathers and writes the preferences file through a temporary file exchanged with it.
// Returns the file result; the caller at quit does not report it.
int WritePreferences();

// The subset of gPreferences a loaded Setup applies, with the Setup-time defaults and limits,
// then the velocity table. The Options marks follow the record.
void ApplySetupPreferences();

// For each threshold t in turn, entries t..127 become trunc(j × 127 / (127 − t)), j = 0..;
// a threshold of 127 makes entry 127 = 127.
void BuildLevelVelocityTable(int32_t threshold1, int32_t threshold2);
