// Mutants of a valid file image for the readers' property tests: every truncation, and seeded
// bit flips, byte sets and lying words at the format's fields. Header only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

// A field of a format: where it starts, how many bytes (1, 2 or 4) it takes, and its order.
struct MutantField {
  size_t offset;
  size_t size;
  bool little = false;
};

// The mutants each test tries: `fallback` (a few seconds in either build) unless
// VORN_MUTANTS asks for more.
inline int MutantCount(int fallback) {
  const char* asked = std::getenv("VORN_MUTANTS");
  const long n = asked ? std::strtol(asked, nullptr, 10) : 0;
  return n > 0 ? static_cast<int>(std::min<long>(n, 100000000)) : fallback;
}

// The lengths an image is cut to: every one for a small image or a longer run (VORN_MUTANTS
// set), else every one of the first 512 bytes, where the headers and counts are, every
// `stride`th after them and the last 16.
inline std::vector<size_t> CutLengths(size_t size, size_t stride = 61) {
  std::vector<size_t> lengths;
  const bool every = size <= 512 || std::getenv("VORN_MUTANTS") != nullptr;
  for (size_t n = 0; n < size; ++n)
    if (every || n < 512 || n % stride == 0 || n + 16 >= size) lengths.push_back(n);
  return lengths;
}

// What a reader made of the mutants, counted for the test's report line.
struct MutantTally {
  int whole = 0;    // read as if valid
  int refused = 0;  // refused with the reader's message
  int mended = 0;   // read with a note of what was mended or lost
  int tried() const { return whole + refused + mended; }
  std::string Line(const std::string& reader) const {
    return reader + ": " + std::to_string(tried()) + " mutants, " + std::to_string(whole) +
           " whole, " + std::to_string(mended) + " mended, " + std::to_string(refused) +
           " refused";
  }
};

class Mutator {
public:
  explicit Mutator(uint32_t seed) : random_(seed) {}

  // One mutant of `image`: a bit flipped, a byte set, or a field given a lying value, at a
  // field of `fields` (when given) or anywhere; now and then two or three of them.
  std::vector<uint8_t> Next(const std::vector<uint8_t>& image,
                            const std::vector<MutantField>& fields) {
    std::vector<uint8_t> out = image;
    if (out.empty()) return out;
    const int changes = 1 + (Below(4) == 0 ? static_cast<int>(Below(3)) : 0);
    for (int i = 0; i < changes; ++i) Change(out, fields);
    return out;
  }

private:
  uint32_t Below(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(random_); }

  void Change(std::vector<uint8_t>& out, const std::vector<MutantField>& fields) {
    std::vector<MutantField> inside;
    for (const MutantField& f : fields)
      if (f.offset + f.size <= out.size()) inside.push_back(f);
    const uint32_t kind = Below(inside.empty() ? 2 : 5);
    if (kind == 0) {
      out[Below(static_cast<uint32_t>(out.size()))] ^= static_cast<uint8_t>(1u << Below(8));
    } else if (kind == 1) {
      static constexpr uint8_t kBytes[] = {0x00, 0x01, 0x7F, 0x80, 0xFF};
      out[Below(static_cast<uint32_t>(out.size()))] =
          Below(2) ? kBytes[Below(5)] : static_cast<uint8_t>(Below(256));
    } else {
      const MutantField f = inside[Below(static_cast<uint32_t>(inside.size()))];
      const uint64_t value = Lie(f.size, out.size());
      for (size_t b = 0; b < f.size; ++b)
        out[f.offset + (f.little ? b : f.size - 1 - b)] = static_cast<uint8_t>(value >> (8 * b));
      if (kind == 4) out[f.offset + Below(static_cast<uint32_t>(f.size))] ^= 1u << Below(8);
    }
  }

  // Counts, sizes and lengths that lie: 0, one more or less than sane, the size of the
  // image, the largest and the negative words, or any value.
  uint64_t Lie(size_t width, size_t imageSize) {
    const uint64_t top = width >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * width)) - 1;
    const uint64_t lies[] = {0,   1,       2,         top,     top >> 1, (top >> 1) + 1,
                             top - 1, imageSize, imageSize + 1, 16, 1096, 0x10000};
    return Below(4) == 0 ? (uint64_t{random_()} << 32 | random_()) & top
                         : lies[Below(static_cast<uint32_t>(std::size(lies)))] & top;
  }

  std::mt19937 random_;
};
