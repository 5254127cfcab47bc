// Locale-free readers of the text typed into value fields.
#include "app/fields/ValueParsers.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// Accumulates a digit into a magnitude that stops growing once it is past the int32 range.
int64_t AddDigit(int64_t magnitude, char digit) {
  if (magnitude > kInt32Max * 1000) return magnitude;
  return magnitude * 10 + (digit - '0');
}

int32_t Saturate(int64_t v) {
  if (v < kInt32Min) return static_cast<int32_t>(kInt32Min);
  if (v > kInt32Max) return static_cast<int32_t>(kInt32Max);
  return static_cast<int32_t>(v);
}

}  // namespace

int32_t ParseLeadingInteger(std::string_view text) {
  size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  int64_t magnitude = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) magnitude = AddDigit(magnitude, text[i]);
  return Saturate(negative ? -magnitude : magnitude);
}

float ParseLeadingFloat(std::string_view text) {
  size_t end = 0;
  if (end < text.size() && text[end] == '-') ++end;
  const size_t digitsStart = end;
  while (end < text.size() && IsDigit(text[end])) ++end;
  size_t digits = end - digitsStart;
  if (end < text.size() && text[end] == '.') {
    const size_t fractionStart = end + 1;
    size_t f = fractionStart;
    while (f < text.size() && IsDigit(text[f])) ++f;
    if (f > fractionStart || digits > 0) end = f;
    digits += f - fractionStart;
  }
  if (digits == 0) return 0.0f;
  float value = 0.0f;
  std::from_chars(text.data(), text.data() + end, value);
  return value;
}

int32_t ParseThousandths(std::string_view text) {
  size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  int64_t magnitude = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) magnitude = AddDigit(magnitude, text[i]);
  int decimals = 0;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]) && decimals < 3; ++i, ++decimals)
      magnitude = AddDigit(magnitude, text[i]);
  }
  for (; decimals < 3; ++decimals) magnitude = AddDigit(magnitude, '0');
  return Saturate(negative ? -magnitude : magnitude);
}
