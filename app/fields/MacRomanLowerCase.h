// Lower case of Mac Roman text, as the choice fields compare typed text with their entries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The lower-case form of one Mac Roman byte; bytes with none are returned as they are.
uint8_t MacRomanToLower(uint8_t c);
std::string MacRomanLowerCase(std::string_view macRoman);
