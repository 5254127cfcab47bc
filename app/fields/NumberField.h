// The common path of the number fields: where a pane or a dialog item is drawn, and one edit
// (press, step, drag or type-in) of a number shown in a given format.
#pragma once

#include <string>
#include <string_view>

#include "app/fields/FieldColumns.h"
#include "app/windows/WindowRegistry.h"
#include "platform/ui/controls/Dialogs.h"

// The spot of a pane (its area's bounds, its text style); false for a pane without an area.
bool PaneSpot(WindowNumber window, int16_t pane, FieldSpot* spot);
// The spot of a dialog item rectangle: 10 point, font 21.
FieldSpot DialogSpot(DialogRef dialog, const Rect& item);

// Erases the spot and draws the text (Mac Roman) centred in it; the port stays on the spot's.
void DrawFieldText(const FieldSpot& spot, std::string_view macRoman);

using NumberFormat = std::string (*)(double value);
std::string FormatInteger(double value);      // "%ld"
std::string FormatFloat(double value);        // "%3.3f"
std::string FormatThousandths(double value);  // "%4.3f" of value / 1000
std::string FormatSeconds(double value);      // "%4.2f" of value / 1000

// The typed text as the columns read it (the leading integer, float or thousandths).
double ReadTypedNumber(std::string_view text, TypedAs typedAs);

struct NumberEdit {
  double min;
  double max;
  double step;
  NumberFormat format;
};

// Main thread. One edit of `value` on `spot`: a press steps or drags it (gSetupChanged set),
// a click opens the type-in, whose commit is read, clamped and shown (gSetupChanged set when
// it changed). Returns the new value.
double EditNumber(const FieldSpot& spot, const FieldColumns& columns, double value,
                  const NumberEdit& edit);
// Main thread: the type-in alone.
double EnterNumber(const FieldSpot& spot, const FieldColumns& columns, double value,
                   const NumberEdit& edit);
