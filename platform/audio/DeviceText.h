// Device ids and names in their 256-byte fields: pieces joined and cut to fit, never in the
// middle of a UTF-8 character, always NUL-terminated.
#pragma once

#include <cstdint>

#include "platform/audio/AudioBackend.h"

// Any thread: out := first + second + third, cut to kDeviceIdBytes - 1 bytes.
void JoinDeviceText(char (&out)[kDeviceIdBytes], const char* first, const char* second = "",
                    const char* third = "") noexcept;
// Any thread: `name` with " N Hz" appended, for a device that does not run at 44,100 Hz.
void NameWithRate(char (&out)[kDeviceIdBytes], const char* name, int32_t rate) noexcept;
