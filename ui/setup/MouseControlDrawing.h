// The Mouse Control window's drawing: its draw callback and the parts other code redraws (the
// strip's keys, the selected slider's fields and numbers, the marks, the note readout, the
// pedal lamps) and its invalidations. Main thread; each draws only while the window is open.
#pragma once

#include <cstdint>

#include "platform/ui/drawing/Regions.h"

// The draw callback: fields, lamps, marks, numbers and keys over the background picture.
void DrawMouseControl(RgnHandle visible);
// The strip's 61 keys in the colours of the shown layer's zones.
void DrawMouseControlKeys();
// After a Preset change: the strip's keys.
void RedrawMouseControlKeys();
// The whole window after a layer change; the strip after the keyboard scrolled or keys changed;
// one pane (the pedal lamps after the Status window's pedal buttons).
void InvalidateMouseControl();
void InvalidateMouseControlNoteStrip();
void InvalidateMouseControlPane(int16_t pane);
// The selected slider's number, source and poly note (italic unless its source is poly
// pressure), in red.
void ShowSelectedSlider();
// The number of slider `old` in colour `oldColour` (1 red, 0 black), then the selected one's in
// `newColour`.
void DrawSliderNumbers(int32_t oldColour, int32_t newColour, int32_t old);
// Removes the mark at `oldY` and draws one at `newY` on the slider of `area`, by exclusive-or;
// positions outside the track are drawn at its nearest end.
void DrawSliderMarks(const Rect& area, int32_t oldY, int32_t newY);
// One mark by exclusive-or: drawn twice at the same place it is gone.
void DrawSliderMark(const Rect& area, int32_t y);
// "NON name (note)  velocity" centred in the readout, framed.
void ShowNoteOnText(int32_t note, int32_t velocity);
// The sustain and sostenuto lamps of the shown layer's pedal flags.
void DrawMousePedalLamps();
