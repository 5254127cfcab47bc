// The key table: toolkit keys to the program's character codes, and the modifier table.
#include "platform/ui/events/KeyTranslation.h"

#include <QtCore/qnamespace.h>

#include "platform/ui/events/Events.h"

namespace {

// The one place where a PC keyboard's modifiers become the program's: Control is Command,
// Alt is Option, the Windows/Super key is Control.
struct ModifierMapping {
  uint32_t toolkit;
  uint16_t toolbox;
};
constexpr ModifierMapping kModifierTable[] = {
    {Qt::ControlModifier, kCommandKey},
    {Qt::ShiftModifier, kShiftKey},
    {Qt::AltModifier, kOptionKey},
    {Qt::MetaModifier, kControlKey},
};

struct KeyMapping {
  int toolkit;
  uint8_t charCode;
};
constexpr KeyMapping kKeyTable[] = {
    {Qt::Key_Home, 1},      {Qt::Key_Enter, 3},     {Qt::Key_End, 4},        {Qt::Key_Help, 5},
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},       {Qt::Key_Backtab, 9},    {Qt::Key_PageUp, 11},
    {Qt::Key_PageDown, 12}, {Qt::Key_Return, 13},   {Qt::Key_Escape, 27},    {Qt::Key_Left, 28},
    {Qt::Key_Right, 29},    {Qt::Key_Up, 30},       {Qt::Key_Down, 31},      {Qt::Key_Delete, 127},
};

// Option-space types the non-breaking space of Mac Roman.
constexpr uint8_t kOptionSpace = 202;

TextEncoder gEncoder = nullptr;

}  // namespace

uint16_t TranslateModifiers(uint32_t toolkitModifiers, bool capsLock) {
  uint16_t result = capsLock ? kCapsLockKey : 0;
  for (const ModifierMapping& m : kModifierTable)
    if ((toolkitModifiers & m.toolkit) != 0) result |= m.toolbox;
  return result;
}

uint8_t TranslateKey(int toolkitKey, char32_t typed, uint16_t modifiers) {
  for (const KeyMapping& k : kKeyTable)
    if (k.toolkit == toolkitKey) return k.charCode;
  if (toolkitKey == Qt::Key_Space) return (modifiers & kOptionKey) != 0 ? kOptionSpace : 32;
  if (toolkitKey >= Qt::Key_A && toolkitKey <= Qt::Key_Z) {
    const bool upper = (modifiers & (kShiftKey | kCapsLockKey)) != 0;
    return static_cast<uint8_t>(toolkitKey - Qt::Key_A + (upper ? 'A' : 'a'));
  }
  // With Command (Control) or Option (Alt) held, the toolkit's text is a control character or
  // a layout's third level; the program wants the key's own character.
  const bool chord = (modifiers & (kCommandKey | kOptionKey | kControlKey)) != 0;
  if (chord && toolkitKey >= 0x20 && toolkitKey < 0x7F) return static_cast<uint8_t>(toolkitKey);
  if (typed >= 0x20 && typed < 0x7F) return static_cast<uint8_t>(typed);
  if (typed == 0 || typed < 0x20 || typed == 0x7F) {
    return toolkitKey >= 0x20 && toolkitKey < 0x7F ? static_cast<uint8_t>(toolkitKey) : 0;
  }
  return gEncoder != nullptr ? gEncoder(typed) : static_cast<uint8_t>('?');
}

void SetTypedTextEncoder(TextEncoder encoder) { gEncoder = encoder; }

TextEncoder TypedTextEncoder() { return gEncoder; }
