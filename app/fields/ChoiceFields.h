// Choice fields: one entry of a table of texts shown in a pane or dialog item, picked by
// pressing, stepping, dragging, typing its name or number, or by MIDI learn.
#pragma once

#include <cstdint>

#include "app/windows/WindowRegistry.h"
#include "platform/ui/controls/Dialogs.h"

// Main thread, every function below. A pane's table is its string table and stride; a null
// table, a stride <= 0 or first > last draws and edits nothing.
void DrawChoicePane(WindowNumber window, int16_t pane);
void DrawTextInPane(WindowNumber window, int16_t pane, const char* text);
void EditChoicePane(WindowNumber window, int16_t pane, int32_t first, int32_t last);
void EnterChoiceText(WindowNumber window, int16_t pane, int32_t first, int32_t last);
// The type-in that also learns: a controller, pressure or pitch bend on the MIDI input picks
// its entry and closes the field.
void TypeChoicePane(WindowNumber window, int16_t pane, int32_t first, int32_t last);
// Typed text (Mac Roman) to an index: an entry equal to it, else the first entry it begins,
// else its leading number + 1 when it begins with a digit, else *result as it was; then
// clamped to first..last.
void ParseChoiceText(WindowNumber window, int16_t pane, int32_t first, int32_t last,
                     const char* text, int32_t* result);

void EditDialogChoice(DialogRef dialog, const Rect& item, const char* table, int16_t stride,
                      int32_t first, int32_t last, int32_t* value);
void EnterDialogChoiceText(DialogRef dialog, const Rect& item, const char* table, int16_t stride,
                           int32_t first, int32_t last, int32_t* value);
// As ParseChoiceText, except that the second test compares first characters only.
void ParseDialogChoiceText(const char* table, int16_t stride, int32_t first, int32_t last,
                           const char* text, int32_t* result);
