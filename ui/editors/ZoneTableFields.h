// Which Table reference of a zone a Zone editor Table pane stands for: the Table number and the
// curve of the play fields behind it. Any thread; pure.
#pragma once

#include <cstdint>

#include "data/records/ZoneCurves.h"

// A null number: the pane names no Table here.

// Pane 44: the Table of the play mode's parameter (pattern select, spiral, scrub, resonance or,
// with `shift`, resonance depth, else fuzz); none in play mode 6.
ZoneCurveField ZoneModeParameterField(int32_t playMode, bool shift);
// The field a Table dropped on `pane` sets: the 16 drop panes (19, 23, 27, 29, 31, 33, 38, 40,
// 42, 44, 46, 48, 50, 52, 54, 82). Pane 29 is always the length Table and panes 40 and 48 the
// level Table; pane 44 as without Shift. Any other pane: none.
ZoneCurveField ZoneTableFieldOfDropPane(int16_t pane, int32_t playMode);
