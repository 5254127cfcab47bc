// The default and cancel keys of the dialog filters.
#include "app/fields/DialogKeys.h"

#include "app/fields/KeyCharacters.h"

// Maps a key event to one of the two item numbers the caller passes; *itemHit is untouched when
// the result is false.
bool DialogKeyHit(const EventRecord& event, int16_t okItem, int16_t cancelItem, int16_t* itemHit) {
  if (event.what != kKeyDown && event.what != kAutoKey) return false;
  const auto c = static_cast<uint8_t>(event.message & kCharCodeMask);
  if (c == kReturnCharacter || c == kEnterCharacter) {
    *itemHit = okItem;
    return true;
  }
  // A period without Command falls through to false.
  if (c == '.' && (event.modifiers & kCommandKey) != 0) {
    *itemHit = cancelItem;
    return true;
  }
  return false;
}
