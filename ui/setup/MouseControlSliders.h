// The Mouse Control window's 18 sliders: each sends one control source on the window's
// channel as its mark is dragged, Shift sweeps across them, and they can follow incoming MIDI.
// Main thread.
#pragma once

#include <cstdint>

#include "platform/ui/UiTypes.h"

// Moves slider j's mark from `oldY` to `newY`, stores the position and sends the value of
// `newY` (0..127, clamped) as the slider's source: a controller (sources 1..128), poly
// pressure of its note, channel pressure or pitch bend (64 and the value); any other source
// sends nothing. Returns `newY`.
int32_t SendSliderValue(int32_t slider, const Rect& area, int32_t oldY, int32_t newY);
// The click handler of panes 8..25.
void DragControllerSlider(int16_t pane);
// The click handler of panes 26..43: that slider selected.
void SelectSlider(int16_t pane);
// The slider selection moved from `old` to the selected slider: fields and numbers redrawn.
void ShowSliderSelectionChange(int32_t old);
// Periodic task with "Mouse Control Follows Midi" on: every monitor entry after the window's
// own read offset, in order (at most the 64 the ring holds), moves the marks of the sliders
// whose source it is when it came on the window's channel; nothing is sent.
void FollowMidiOnSliders();
// The read offset at the ring's write offset: nothing received so far is followed.
void RestartSliderFollow();
