// The Sample Editor's processing of the Sample Buffer in place: saturate, normalise and clip the
// selection, saturate and normalise the shown zone's region, reverse, fade in and out and
// silence the selection; the tool strip's buttons and level fields. Each command saves the
// frames it changes for Undo first. Main thread.
#pragma once

#include <cstdint>

// The selection's stretch (flag not looked at); nothing for 0 frames.
void SaturateSelection();
void NormaliseSelectionToLevel();
void ClipSelection();
void ReverseSelection();
void FadeInSelection();
void FadeOutSelection();
// The region of gZones[gShownZone], kept inside the buffer.
void SaturateShownZone();
void NormaliseShownZone();
// Only while a selection is marked: its frames zeroed, then the selection cleared.
void SilenceSelection();

// Panes 4, 6 and 11: the pane inverted while the command runs and until the button is released.
void NormaliseButton(int16_t pane);
void ClipButton(int16_t pane);
void SaturateButton(int16_t pane);
// Panes 5, 7 and 9: the levels edited in their fields, 10..100, 10..100 and 0..100.
void EditNormaliseLevel(int16_t pane);
void EditClipLevel(int16_t pane);
void EditSilenceThreshold(int16_t pane);

// The saturator's drive: gSaturationDrive, or the preferences' default 1.25 when it is not a
// finite value of 0 or more.
float SaturationDrive();
// After a command that rebuilt the buffer: the selection cleared, waveform and overview drawn
// at once, the Status window's views and the Setup marked changed.
void ClearSelectionAfterRebuild();
// Polls the mouse every 0.02 s until the button is up.
void WaitForButtonRelease();
