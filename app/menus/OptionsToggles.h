// The Options menu's toggles: each flips one setting, shows it by a check mark or the item's
// text, and sets gSetupChanged where the Setup records it. Main thread, every function here.
#pragma once

#include <cstdint>

// 1: the Sample Editor colours the zones' regions; 1: it draws the play cursor.
extern int32_t gSampleZoneColouring;
extern int32_t gShowPlayCursor;
// 1: the Setup window's controller names are drawn small (the preference is the option).
extern int32_t gSmallControllerNames;

void ToggleReleaseOnPresetChange();
void ToggleWriteRecordings();
void ToggleSaveBufferWithSetup();
void ToggleFollowPlayedLayer();
void ToggleZoneColours();
void TogglePlayCursor();
void ToggleMouseControlFollowsMidi();
void ToggleSmallControllerNames();
void ToggleLengthUnits();
void ToggleWindowToolbar();
void ToggleOverloadProtection();
// Runs the toggle of Options item `item`; other items do nothing.
void RunOptionsItem(int16_t item);

// Every mark and text from the settings as they stand, and the live copies taken from the
// preferences; the play cursor starts on and the zone colours off.
void ShowOptionsFromSettings();
// The preferences' hook: the marks of items 5, 1 and 2 and item 11's text.
void ShowOptionsMarks(bool followLayer, bool releaseOnChange, bool writeRecordings, bool lengthInKSamples);
