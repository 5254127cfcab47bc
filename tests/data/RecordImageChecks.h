// Checks shared by the record codec tests: images written as hex, big-endian words at offsets,
// and a layout table that says where every byte of an image comes from.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Bytes of a hex text; blanks between the digits are ignored.
inline std::vector<uint8_t> FromHex(std::string_view hex) {
  std::vector<uint8_t> bytes;
  int high = -1;
  for (char ch : hex) {
    int digit;
    if (ch >= '0' && ch <= '9') digit = ch - '0';
    else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
    else continue;
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<uint8_t>(high * 16 + digit));
      high = -1;
    }
  }
  return bytes;
}

inline uint32_t ReadBigEndian(std::span<const uint8_t> image, size_t at, size_t width) {
  uint32_t value = 0;
  for (size_t i = 0; i < width; ++i) value = (value << 8) | image[at + i];
  return value;
}

inline void WriteBigEndian32(std::vector<uint8_t>& image, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) image[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// One field of an image. Up to 4 bytes wide, `value` is the big-endian word expected there;
// wider fields (names, reserved bytes, matrices) expect `value` in every byte.
struct LayoutField {
  const char* field;
  size_t offset;
  size_t width;
  uint32_t value;
};

// Every field holds its value, and the fields cover each byte of the image exactly once.
inline void ExpectLayout(std::span<const uint8_t> image, std::span<const LayoutField> fields) {
  std::vector<int> cover(image.size(), 0);
  for (const LayoutField& f : fields) {
    ASSERT_LE(f.offset + f.width, image.size()) << f.field;
    for (size_t i = f.offset; i < f.offset + f.width; ++i) ++cover[i];
    if (f.width <= 4) {
      EXPECT_EQ(ReadBigEndian(image, f.offset, f.width), f.value) << f.field;
      continue;
    }
    for (size_t i = f.offset; i < f.offset + f.width; ++i) {
      if (image[i] != f.value) {
        ADD_FAILURE() << f.field << ": byte " << i << " is " << int(image[i]);
        break;
      }
    }
  }
  for (size_t i = 0; i < cover.size(); ++i) EXPECT_EQ(cover[i], 1) << "byte " << i;
}
