// The Zone editor's number and name fields of the shown zone: number (pane 6), name (7),
// pitch (32), level (39), pan (41), the play-mode parameter (43), the Rec. settings (45 to 53)
// and the filter section (12 to 25 without its Table and Envelope panes). Click handlers, main
// thread; all but the zone number and the filter view take the undo snapshot first.
#pragma once

#include <cstdint>

// Runs the integer field on the pane from `value` in min..max; the value it leaves, held
// inside the range.
int32_t EditZoneInt(int16_t pane, int32_t value, int32_t min, int32_t max);

void EditZoneNumber(int16_t pane);
void RenameZone(int16_t pane);
void EditZoneTranspose(int16_t pane);
void EditZoneLevel(int16_t pane);
void EditZonePan(int16_t pane);
void EditZoneModeParameter(int16_t pane);
void EditZoneInputLevel(int16_t pane);
void EditRecZoneOutLevel(int16_t pane);
void EditRecZoneFeedback(int16_t pane);
void EditRecZoneOverdrive(int16_t pane);
void EditRecZoneThreshold(int16_t pane);
void ToggleZoneFilterView(int16_t pane);
void SetZoneFilterOff(int16_t pane);
void SetZoneFilterType1(int16_t pane);
void SetZoneFilterType2(int16_t pane);
void SetZoneFilterType3(int16_t pane);
void SetZoneFilterType4(int16_t pane);
void EditZoneFilterFreq(int16_t pane);
void EditZoneFilterFreqDepth(int16_t pane);
void EditZoneFilterQ(int16_t pane);
void EditZoneFilterQDepth(int16_t pane);

// The four gains of a pan setting -100..100: the left ones stay 1 up to the middle and fall to
// 0 at 100, the right ones rise from 0 at -100 to 1 at the middle.
struct PanGains {
  float left;
  float right;
};
PanGains PanGainsOf(int32_t pan);
