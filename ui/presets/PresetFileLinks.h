// A Sample Library file linked to a stored Preset, and the link taken away again. Main thread,
// never under gEngineLock.
#pragma once

struct SampleFileRecord;

// What the data side's LinkSampleFileToPreset reaches: links Sample Library entry `number`
// (1-based) to the Preset of row gClickedPresetRow; `ask` shows alert 88 first. An empty slot
// (or a row outside 0..127) gives alert 68. Mode 0 becomes 1; the file's name is kept up to 23
// characters, a longer one as its first 21 and "..". The working copy takes the same when the
// slot is the current one.
void LinkSampleFileToClickedPreset(SampleFileRecord* entry, int number, bool ask);
// The file of slot `slot` leaves the Sample Library: the slot (and the working copy, for the
// current slot) keeps its file name but no mode, file or number. Alert 68 for an empty slot.
void UnlinkSampleFileFromPreset(int slot);
