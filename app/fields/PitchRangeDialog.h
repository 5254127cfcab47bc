// The pitch range dialog: how many semitones the Tuning destination and the Controllers'
// pitch modulation bend at the extremes of a control value.
#pragma once

#include <cstdint>

#include "platform/ui/controls/Dialogs.h"
#include "platform/ui/events/Events.h"

// The dialog's items: 2 OK, 3 Cancel, 4 the number.
constexpr int16_t kPitchRangeOkItem = 2;
constexpr int16_t kPitchRangeCancelItem = 3;
constexpr int16_t kPitchRangeNumberItem = 4;

// The range a divisor stands for: 768 / divisor rounded to the nearest semitone and held to
// 1..60; 2 for a divisor that is not finite or not above 0.
int32_t PitchRangeOfDivisor(float divisor);

// Main thread: the Settings menu's command. OK sets the range, the divisor and gSetupChanged;
// Cancel leaves all three as they were.
void RunPitchRangeDialog();
// Main thread: the dialog's filter (mouse-downs on items 2 to 4, Return, Enter, Command-".").
bool PitchRangeDialogFilter(DialogRef dialog, EventRecord& event, int16_t* itemHit);
// Main thread: draws the range in item 4, centred, its baseline 4 pixels above the bottom.
void DrawPitchRangeItem(DialogRef dialog, int16_t item);
