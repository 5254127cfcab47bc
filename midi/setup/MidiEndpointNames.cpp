// Pop-up names of MIDI endpoints.
#include "midi/setup/MidiEndpointNames.h"

#include <cstring>

namespace {

// The length of the UTF-8 character at `s` (1..4), or 0 when it is not a valid one.
size_t CharacterLength(const unsigned char* s) noexcept {
  const unsigned char c = s[0];
  size_t length;
  uint32_t value;
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) {
    length = 2;
    value = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    length = 3;
    value = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    length = 4;
    value = c & 0x07;
  } else {
    return 0;
  }
  for (size_t i = 1; i < length; ++i) {
    if ((s[i] & 0xC0) != 0x80) return 0;  // also stops at the NUL
    value = (value << 6) | (s[i] & 0x3F);
  }
  static constexpr uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return 0;
  }
  return length;
}

}  // namespace

void MidiMenuName(const char* name, char (&out)[kMidiMenuNameBytes]) noexcept {
  const auto* s = reinterpret_cast<const unsigned char*>(name);
  size_t kept = 0;
  bool full = false;
  for (size_t at = 0; s[at] != 0;) {
    const size_t length = CharacterLength(s + at);
    if (length == 0) {
      std::strcpy(out, "?");
      return;
    }
    if (!full && at + length <= kMidiMenuNameBytes - 1) {
      kept = at + length;
    } else {
      full = true;
    }
    at += length;
  }
  std::memcpy(out, name, kept);
  out[kept] = 0;
}
