// The loaders that bring sample files into play while the instrument is played: Load, DynL and
// LSes zones, the disk stream's reader and a Preset's linked file. The periodic task calls them
// on the main thread; each reports its outcome on the status line.
#pragma once

#include <cstdint>

struct ZoneRecord;

// Every tick: reads the next 32 KB of the stream, carries out loops and stop requests, and
// closes the file after the stream ended (status 15).
void RefillStreamBuffer();
// A Load zone's note: its file into its region, or streamed from disk (status 1, 13 or 14).
void LoadSampleIntoZone(int32_t channel, int32_t velocity, ZoneRecord* zone);
// A DynL zone's list of files, for the pending request in gZoneRequest. "Merge" mode loads the
// whole list in one call; "Listen" mode does one step per call and keeps its place, so it is
// called again while ZoneSampleListPending() holds (status 2 at the end).
void LoadZoneSampleList();
bool ZoneSampleListPending();
// The zone whose list is loading, or else the one the pending request names (may be null).
const ZoneRecord* ZoneSampleListZone();
// Main thread, at the end of a session: a pending list's file closed and the list forgotten.
void AbandonZoneSampleList();
// An LSes zone's note: recording "Rec %03d" of recordingBase + keyOffset (status 3).
void LoadRecordingIntoZone(int32_t keyOffset, ZoneRecord* zone);
// The played Preset's linked file applied to the Sample Buffer in `mode` 1..4 (status 5 or 12).
// `presetNumber` is not used: the Preset is the one of gEditedPresetNumber.
void LoadPresetSampleFile(int32_t presetNumber, int32_t mode);
