// The Option-arrow keys, whatever window is in front: the start or the length of a zone moved
// by one position unit (1,024 frames). The zone is the audition zone while a selection exists,
// else the edited zone; its voices take the new region and the selection follows it. Main
// thread.
#pragma once

// Option-left: one unit earlier, not before the buffer's start; the end stays.
void StepZoneStartBack();
// Option-right: one unit later, only while the zone is at least two units long and while the
// length still fits in the buffer; the end stays.
void StepZoneStartForward();
// Option-up: one unit longer, at most to the buffer's end; the start stays.
void StepZoneLengthUp();
// Option-down: one unit shorter, only while at least two units long; the start stays.
void StepZoneLengthDown();
