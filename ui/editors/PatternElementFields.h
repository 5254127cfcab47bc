// The Pattern editor's element rows: the row's element, its six number fields, its direction
// and its follower pop-up with New Element and Delete Element; and the number and name panes.
#pragma once

#include <cstdint>

#include "data/records/PatternRecord.h"

// Main thread, every function below; the handlers get the clicked pane.

// The element of gClickedPane's row in the shown Pattern; null beyond the chain.
PatternElement* ElementOfClickedRow();

void EditElementOffset(int16_t pane);
void EditElementLength(int16_t pane);
void EditElementRepeats(int16_t pane);
void EditElementPitch(int16_t pane);
void EditElementAmplitude(int16_t pane);
void EditElementPanning(int16_t pane);
void ToggleElementDirection(int16_t pane);
void PatternElementMenu(int16_t pane);

void EditPatternNumber(int16_t pane);
void RenamePattern(int16_t pane);
