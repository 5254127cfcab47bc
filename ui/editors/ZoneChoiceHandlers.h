// The Zone editor's pop-up choices of the shown zone: type (pane 1), play mode (3), the Rec.
// option (2), position (4), controllers (5), end (34), voices or saving (35), control (36),
// output (8) and input (10). Click handlers, main thread; each takes the undo snapshot first.
#pragma once

#include <cstdint>

void ChooseZoneType(int16_t pane);
void ChooseZonePlayMode(int16_t pane);
void ChooseRecZoneOption(int16_t pane);
void ChooseZonePositionOption(int16_t pane);
void ChooseZonePane5Option(int16_t pane);
void ChooseZoneLoopMode(int16_t pane);
void ChooseZonePane35Option(int16_t pane);
void ChooseZonePane36Option(int16_t pane);
void ChooseZoneOutput(int16_t pane);
// A Play zone's pane 10 is its link; every other type chooses its input pair there.
void ChooseZoneInputOrLink(int16_t pane);

// Pops `menu` up under the pointer with `marked` checked; the chosen item, 0 for none.
int16_t PopUpZoneChoice(int16_t menu, int16_t marked);
