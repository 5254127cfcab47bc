// What tells the value fields apart: where a field is drawn, the keys its type-in takes, the
// keys that commit it, how its text is read and where a second click puts the caret.
#pragma once

#include <cstdint>

#include "platform/ui/UiTypes.h"

// The rectangle a field is drawn and edited in: a pane of a registry window or an item of a
// dialog, local to `port`, with the text's size, font and face.
struct FieldSpot {
  WindowRef port = kNoWindow;
  Rect box;
  int16_t textSize = 10;
  int16_t font = 21;
  int16_t face = 0;
};

enum class TypedAs : uint8_t { kInteger, kFloat, kThousandths, kText };

struct FieldColumns {
  const char* keys;          // characters the type-in takes besides Backspace and the arrows
  bool tabCommits;           // Tab commits as Return and Enter do
  bool caretAtClickPoint;    // a second click puts the caret at gClickPoint, else at the mouse
  bool commandEditsText;     // Command-X/C/V cut, copy and paste; else Command keys type
  TypedAs typedAs;
};

constexpr FieldColumns kIntPaneColumns{"0123456789-", true, true, true, TypedAs::kInteger};
constexpr FieldColumns kFloatPaneColumns{"0123456789.", false, false, true, TypedAs::kFloat};
constexpr FieldColumns kMilliPaneColumns{"0123456789.-", true, true, true, TypedAs::kThousandths};
constexpr FieldColumns kDialogIntColumns{"0123456789-", false, false, true, TypedAs::kInteger};
constexpr FieldColumns kDialogSecondsColumns{"0123456789.-", true, false, true,
                                             TypedAs::kThousandths};
// Choice and name fields take any printable character; their own rules refuse the rest.
constexpr FieldColumns kChoicePaneColumns{nullptr, false, true, true, TypedAs::kText};
constexpr FieldColumns kDialogChoiceColumns{nullptr, false, false, false, TypedAs::kText};
