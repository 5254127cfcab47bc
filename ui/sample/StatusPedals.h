// The Status window's pedal buttons and the "+" and "-" keys: each moves a Voice Layer's
// sustain or sostenuto pedal through the main thread's control-change door; the lamps follow
// the pedal flags on a later refresh.
#pragma once

#include <cstdint>

// Main thread, every function below.
// Panes 3..18: the sustain pedal of layer pane - 3, down when it is up and up when it is down.
void ToggleLayerSustain(int16_t pane);
// Panes 19..34: the same for the sostenuto pedal of layer pane - 19.
void ToggleLayerSostenuto(int16_t pane);
// The "+" and "-" keys: the selected Voice Layer's pedal, decided by the Mouse Control state.
void ToggleSelectedLayerSustain();
void ToggleSelectedLayerSostenuto();
