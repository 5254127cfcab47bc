// Finding a Sample Library file again: the user is asked "Where is" for it, and the entry then
// names the chosen file. Main thread only.
#pragma once

#include <cstdint>

#include "platform/files/FileSpec.h"

struct SampleFileRecord;
struct SampleFileInfo;

// The entry's file as a location: the name it stores, in the folder its alias last named
// (empty when the alias names nothing).
FileSpec SampleFileLocation(const SampleFileRecord& entry);

// Points the entry at `file`: its stored location and a fresh alias. The file layer's result;
// the entry is unchanged on failure.
int PointSampleFileAt(SampleFileRecord& entry, const FileSpec& file);

// The entry describes the sample data of an opened file and is no longer missing.
void TakeSampleFileInfo(SampleFileRecord& entry, const SampleFileInfo& info);

// Points the entry at the file its alias found elsewhere, when that file is usable; false
// (entry unchanged) otherwise.
bool RefreshSampleFileEntry(SampleFileRecord& entry, const FileSpec& file);

// Asks for the entry's file: -128 when the user cancels or no alias can be made, -1 when the
// chosen file is not a usable sample file, 0 when the entry now names it (not missing, its
// sample data described again) and gSetupChanged is set.
int LocateSampleFileEntry(SampleFileRecord& entry);

// The same for entry `index` (0-based) of the Sample Library, rebuilding its list on success.
int LocateMissingSampleFile(int32_t index);
