// A Load zone's sample file: the file assigned from the Sample Library, the name box's alert and
// the two switches of the Load panel.
#pragma once

#include <cstdint>

struct SampleFileRecord;
struct ZoneRecord;

// Main thread. Makes `file` (Sample Library entry `fileNumber`, 1-based) the Load file of zone
// `zoneIndex`; nothing unless that zone is a Load zone. The region keeps its start and takes
// the file's length, held to what is left of the Sample Buffer after the start; the zone is
// named after the file. Then the Sample Library list, the zone's row and menu item and the
// whole Zone editor are brought up to date and gSetupChanged is set.
void AssignFileToLoadZone(SampleFileRecord* file, int32_t zoneIndex, int32_t fileNumber);

// True when the zone's Load file is a Sample Library entry with two channels: only then can it
// be streamed as a stereo file. Main thread.
bool LoadFileIsStereo(const ZoneRecord& zone);

// Click handlers of panes 55 to 57, main thread: the name box only explains itself; the
// switches take the undo snapshot and flip "Play Stereo File" (a stereo file only) and the
// second switch.
void ShowNameBoxOnlyAlert(int16_t pane);
void ToggleLoadStereo(int16_t pane);
void ToggleLoadOption(int16_t pane);
