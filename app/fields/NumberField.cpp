// The common path of the number fields: their spots, formats, typed text and one edit.
#include "app/fields/NumberField.h"

#include <cmath>
#include <cstdio>

#include "app/fields/TypeInLoop.h"
#include "app/fields/ValueFieldPress.h"
#include "app/fields/ValueParsers.h"
#include "data/codecs/MacRoman.h"
#include "data/setup/SetupChanged.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Regions.h"
#include "platform/ui/drawing/Text.h"

namespace {

// Carries a number through one edit: it is formatted, typed over, parsed, clamped and drawn again
// in the same format. EditNumber tries a press first and falls back to EnterNumber when
// PressValueField reports none. Neither stores the result, so the caller has to keep the returned
// value.
std::string Printf(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

bool PaneSpot(WindowNumber window, int16_t pane, FieldSpot* spot) {
  const Pane* p = PaneOf(window, pane);
  // On false *spot is untouched, and gWindows is not indexed.
  if (p == nullptr || p->area == nullptr) return false;
  *spot = FieldSpot{gWindows[window].window, GetRegionBounds(p->area), p->textSize, p->font,
                    p->face};
  return true;
}

FieldSpot DialogSpot(DialogRef dialog, const Rect& item) {
  return FieldSpot{GetDialogWindow(dialog), item, 10, 21, 0};
}

void DrawFieldText(const FieldSpot& spot, std::string_view macRoman) {
  SetPort(spot.port);
  TextFace(spot.face);
  TextSize(spot.textSize);
  TextFont(spot.font);
  TextBox(MacRomanToUtf8(macRoman), spot.box, kTextCentre);
}

std::string FormatInteger(double value) {
  // The cast drops a fraction toward zero.
  return std::to_string(static_cast<long long>(value));
}
std::string FormatFloat(double value) { return Printf("%3.3f", value); }
std::string FormatThousandths(double value) { return Printf("%4.3f", value / 1000.0); }
// 1250 milliseconds are divided to 1.25 and shown as "1.25".
std::string FormatSeconds(double value) { return Printf("%4.2f", value / 1000.0); }

double ReadTypedNumber(std::string_view text, TypedAs typedAs) {
  switch (typedAs) {
    case TypedAs::kFloat:
      return ParseLeadingFloat(text);
    case TypedAs::kThousandths:
      return ParseThousandths(text);
    default:
      return ParseLeadingInteger(text);
  }
}

double EnterNumber(const FieldSpot& spot, const FieldColumns& columns, double value,
                   const NumberEdit& edit) {
  const WindowRef previous = GetPort();
  const TypeInResult typed = RunTypeIn(spot, edit.format(value), columns, nullptr, false);
  // Clamping comes before drawing, so with a maximum of 60 a typed 75 is shown and returned as 60.
  double v = ClampFieldValue(ReadTypedNumber(typed.text, columns.typedAs), edit.min, edit.max);
  // The float fields' callers hold floats: left as a double, a typed 0.1 would differ from a
  // stored 0.1f and count as a change.
  if (columns.typedAs == TypedAs::kFloat) v = static_cast<float>(v);
  DrawFieldText(spot, edit.format(v));
  if (v != value) gSetupChanged = 1;
  SetPort(previous);
  return v;
}

double EditNumber(const FieldSpot& spot, const FieldColumns& columns, double value,
                  const NumberEdit& edit) {
  double v = value;
  const bool single = columns.typedAs == TypedAs::kFloat;
  const bool pressed = PressValueField(spot, &v, edit.min, edit.max, edit.step, single,
                                       [&](double shown) { DrawFieldText(spot, edit.format(shown)); });
  // The press works on v through its pointer; the final clamp holds the result to the range.
  if (pressed) return ClampFieldValue(v, edit.min, edit.max);
  // Without a press the type-in starts from the original value.
  return EnterNumber(spot, columns, value, edit);
}
