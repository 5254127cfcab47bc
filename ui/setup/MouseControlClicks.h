// The Mouse Control window's other click handlers: the note strip, the channel, the pedal
// toggles and the selected slider's fields; and what the periodic task does for the window.
// Main thread.
#pragma once

#include <cstdint>

// Pane 1: plays the note under the mouse, its velocity by the height, until the release.
void PlayNoteStrip(int16_t pane);
// Pane 2: the channel setting 0..16.
void EditMouseControlChannel(int16_t pane);
// Panes 3 and 4: controller 64 or 66 on the window's channel, 127 while the layer's pedal is
// up, else 0.
void ToggleSustain(int16_t pane);
void ToggleSostenuto(int16_t pane);
// Pane 5: the selected slider's source through the MIDI source pop-up (sources 1..131).
void ClickSliderSource(int16_t pane);
// Pane 6: the selected slider's poly-pressure note, only while its source is poly pressure.
void ClickSliderPolyNote(int16_t pane);
// Pane 7: the selected slider's number 1..18.
void EditSelectedSliderNumber(int16_t pane);
// The periodic task's refresh tick while the window is open: the sliders follow MIDI when the
// option is on, and the note and velocity under a resting pointer are shown.
void RefreshMouseControl();
