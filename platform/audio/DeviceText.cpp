// Joining and cutting device texts.
#include "platform/audio/DeviceText.h"

#include <cstdio>
#include <initializer_list>

// Copies the pieces in turn until the field is full, then backs up over a UTF-8 character that
// lost its end. Null pieces count as empty.
void JoinDeviceText(char (&out)[kDeviceIdBytes], const char* first, const char* second,
                    const char* third) noexcept {
  size_t used = 0;
  for (const char* piece : {first, second, third}) {
    for (size_t i = 0; piece && piece[i] && used + 1 < kDeviceIdBytes; ++i) out[used++] = piece[i];
  }
  // A cut inside a multi-byte character drops its leading bytes too.
  if (used + 1 == kDeviceIdBytes) {
    // If byte 255 is the first half of a two-byte character, `end` stays 255, one byte is present
    // where two are needed, and `used` drops to 254. A complete last character is kept.
    size_t end = used;
    while (end > 0 && (static_cast<unsigned char>(out[end - 1]) & 0xC0) == 0x80) --end;
    if (end > 0 && (static_cast<unsigned char>(out[end - 1]) & 0x80) != 0) {
      const unsigned char lead = static_cast<unsigned char>(out[end - 1]);
      const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      if (used - (end - 1) < length) used = end - 1;
    }
  }
  out[used] = '\0';
}

void NameWithRate(char (&out)[kDeviceIdBytes], const char* name, int32_t rate) noexcept {
  // The longest int takes 11 characters, so the suffix needs at most 16 bytes with its NUL.
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, " %d Hz", static_cast<int>(rate));
  JoinDeviceText(out, name, suffix);
}
