// The characters of the keys the value fields and their dialogs handle themselves.
#pragma once

#include <cstdint>

constexpr uint8_t kEnterCharacter = 3;
constexpr uint8_t kBackspaceCharacter = 8;
constexpr uint8_t kTabCharacter = 9;
constexpr uint8_t kReturnCharacter = 13;
constexpr uint8_t kLeftArrowCharacter = 28;
constexpr uint8_t kRightArrowCharacter = 29;
constexpr uint8_t kForwardDeleteCharacter = 127;
