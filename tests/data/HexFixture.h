// Reads the sparse hex fixtures of record images under tests/fixtures/data and edits their words.
// A line "OFFSET: HH HH ..." puts bytes at a decimal offset of a zeroed image;
// "OFFSET *COUNT/STRIDE: HH ..." repeats them COUNT times, STRIDE bytes apart; '#' comments.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The image of `size` bytes described by fixture `name`; a malformed fixture fails the test.
std::vector<uint8_t> ReadHexFixture(const std::string& name, size_t size);

// The `width` low bytes of `value`, most significant first.
inline std::vector<uint8_t> Word(uint32_t value, size_t width = 4) {
  std::vector<uint8_t> bytes(width);
  for (size_t i = 0; i < width; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * (width - 1 - i)));
  return bytes;
}

// Writes the `width` low bytes of `value` at `at`, most significant first.
inline void PutWord(std::span<uint8_t> image, size_t at, uint32_t value, size_t width = 4) {
  const std::vector<uint8_t> bytes = Word(value, width);
  std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<ptrdiff_t>(at));
}

// The big-endian value of the `width` bytes at `at`.
inline uint32_t ReadWord(std::span<const uint8_t> image, size_t at, size_t width = 4) {
  uint32_t value = 0;
  for (size_t i = 0; i < width; ++i) value = (value << 8) | image[at + i];
  return value;
}
