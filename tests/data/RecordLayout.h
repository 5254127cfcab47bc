// Checks a record image against a hand-written table of its layout: every field at its offset
// with its bytes, pointer slots 0, marker slots the token 1, and the fields tiling the image.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tests/data/HexFixture.h"

// One field of an image and the bytes it must hold there.
struct LayoutField {
  std::string field;
  size_t offset;
  std::vector<uint8_t> bytes;
};

// `width` bytes that all hold `byte`.
inline std::vector<uint8_t> Repeated(size_t width, uint8_t byte) { return std::vector<uint8_t>(width, byte); }

// Pointer slots are written as 0; the marker slot of something present as the token 1.
inline std::vector<uint8_t> PointerBytes() { return Word(0); }
inline std::vector<uint8_t> MarkerBytes() { return Word(1); }

// Every field holds its bytes, and the fields cover each byte of the image exactly once, so a
// field at the wrong place or with the wrong width, and any stray byte, shows.
inline void ExpectLayout(std::span<const uint8_t> image, std::span<const LayoutField> fields) {
  std::vector<int> cover(image.size(), 0);
  for (const LayoutField& f : fields) {
    ASSERT_LE(f.offset + f.bytes.size(), image.size()) << f.field << " runs past the image";
    for (size_t i = 0; i < f.bytes.size(); ++i) ++cover[f.offset + i];
  }
  for (const LayoutField& f : fields) {
    for (size_t i = 0; i < f.bytes.size(); ++i) {
      const size_t at = f.offset + i;
      if (image[at] != f.bytes[i]) {
        ADD_FAILURE() << f.field << " byte " << i << " at " << at << " is " << int{image[at]}
                      << ", wants " << int{f.bytes[i]};
        break;
      }
    }
  }
  int reported = 0;
  for (size_t at = 0; at < cover.size() && reported < 8; ++at) {
    if (cover[at] == 1) continue;
    ADD_FAILURE() << "byte " << at << " (" << int{image[at]} << ") lies in " << cover[at]
                  << " fields";
    ++reported;
  }
}

enum class SlotKind { Value, Pointer, Marker };

// A field of a record for the tests that fill a whole record from its layout table: `count`
// elements of `width` bytes from `offset`; `set` stores element e's value in the record (for
// pointers and markers: a non-null pointer). `value`, when given, picks in-range values for
// fields the decoder would mend.
template <typename Record>
struct RecordField {
  const char* name;
  size_t offset;
  size_t width;
  size_t count;
  void (*set)(Record&, size_t element, uint32_t value);
  SlotKind kind = SlotKind::Value;
  uint32_t (*value)(size_t element) = nullptr;
};

// A distinct value per field and element. The top byte keeps floats finite and normal.
inline uint32_t LayoutValue(size_t field, size_t element) {
  return 0x10000000u | static_cast<uint32_t>((field * 0x9E3779u + element * 0x2F1Du + 1) & 0x0FFFFFFF);
}

// Stores a value in every element of every field of `record` and gives the image layout that
// encoding it must produce.
template <typename Record>
std::vector<LayoutField> FillFields(const std::vector<RecordField<Record>>& table, Record& record) {
  std::vector<LayoutField> layout;
  for (size_t i = 0; i < table.size(); ++i) {
    const RecordField<Record>& f = table[i];
    for (size_t e = 0; e < f.count; ++e) {
      const uint32_t v = f.value ? f.value(e) : LayoutValue(i, e);
      f.set(record, e, v);
      const std::string name = f.count > 1 ? std::string(f.name) + "[" + std::to_string(e) + "]" : f.name;
      layout.push_back({name, f.offset + e * f.width,
                        f.kind == SlotKind::Pointer  ? PointerBytes()
                        : f.kind == SlotKind::Marker ? MarkerBytes()
                                                     : Word(v, f.width)});
    }
  }
  return layout;
}
