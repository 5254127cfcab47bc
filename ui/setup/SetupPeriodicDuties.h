// What the periodic task does for the Setup window: the refresh on every ninth tick while it
// is open, and, on every tick, bringing the windows to an edited Preset that changed (a
// program change from MIDI, or a switch in a window).
#pragma once

// The view the Tab key asked for, the activity, following the played layer (with the
// preference on), then the bold number.
void RefreshSetupWindow();
// When gEditedPresetNumber differs from gShownPresetNumber: the Preset's Environment, the
// undo reset, the layer of gLastNoteChannel, and the Setup window redrawn.
void FollowEditedPreset();
