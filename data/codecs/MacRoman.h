// Text in records is Mac Roman bytes; these convert it to and from UTF-8 only where it is shown
// or typed, and read names out of fixed-size fields without running past them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The Unicode character of one Mac Roman byte.
char32_t MacRomanToUnicode(uint8_t byte);

// UTF-8 of Mac Roman text.
std::string MacRomanToUtf8(std::string_view macRoman);

// Mac Roman of UTF-8 text. A character with no Mac Roman form (or a malformed sequence)
// becomes "?", and `lossy`, when given, is set.
std::string Utf8ToMacRoman(std::string_view utf8, bool* lossy = nullptr);

// The text of a NUL-terminated field of `capacity` bytes: stops at the first NUL or at the
// field's end, so an unterminated name from a file never reads past its field.
std::string_view BoundedField(const char* field, size_t capacity);

template <size_t N>
std::string_view BoundedField(const char (&field)[N]) {
  return BoundedField(field, N);
}

// Stores text into a NUL-terminated field of `capacity` bytes, cut to capacity - 1 and zero-padded.
void SetField(char* field, size_t capacity, std::string_view text);

template <size_t N>
void SetField(char (&field)[N], std::string_view text) {
  SetField(field, N, text);
}

// A Str63: at most 63 bytes of text (names of files and menus).
constexpr size_t kStr63Length = 63;
std::string CutToStr63(std::string_view macRoman);
