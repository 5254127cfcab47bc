// The number fields of registry panes and dialog items: integers, floats, thousandths and
// seconds, each drawn, pressed, stepped, dragged or typed in.
#pragma once

#include <cstdint>

#include "app/windows/WindowRegistry.h"
#include "platform/ui/controls/Dialogs.h"

// Main thread, every function below. A pane without an area is neither drawn nor edited.
void DrawIntPane(WindowNumber window, int16_t pane);
void EditIntPane(WindowNumber window, int16_t pane, int32_t min, int32_t max, int32_t step);
void EnterIntText(WindowNumber window, int16_t pane, int32_t min, int32_t max);

void DrawFloatPane(WindowNumber window, int16_t pane, double value);
void EditFloatPane(WindowNumber window, int16_t pane, float min, float max, float step,
                   float* value);
void EnterFloatText(WindowNumber window, int16_t pane, float min, float max, float* value);

// Thousandths shown as "%4.3f" of value / 1000.
void DrawMilliPane(WindowNumber window, int16_t pane);
void EditMilliPane(WindowNumber window, int16_t pane, int32_t min, int32_t max, int32_t step,
                   int32_t* value);
void EnterMilliText(WindowNumber window, int16_t pane, int32_t min, int32_t max, int32_t* value);

// Dialog items, in the dialog's port: 10 point, font 21.
// Draws `value` as "%d" over the erased item, centred in its width (from its left edge when
// not narrower), its baseline 4 pixels above the bottom.
void DrawDialogNumber(DialogRef dialog, const Rect& item, int32_t value);
void EditDialogInt(DialogRef dialog, const Rect& item, int32_t min, int32_t max, int32_t* value);
void EnterDialogIntText(DialogRef dialog, const Rect& item, int32_t min, int32_t max,
                        int32_t* value);
// Thousandths shown as seconds, "%4.2f"; the dialog redraws its items on the erased item.
void EditDialogSeconds(DialogRef dialog, const Rect& item, int32_t min, int32_t max,
                       int32_t* value);
void EnterDialogSecondsText(DialogRef dialog, const Rect& item, int32_t min, int32_t max,
                            int32_t* value);
