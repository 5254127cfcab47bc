// Checks a record codec against a hand-written table of the record's image: every field at its
// offset and width, pointer slots written as 0, marker slots as the token 1.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

enum class SlotKind { Value, Pointer, Marker };

// `count` elements of `width` bytes from `offset`; `set` stores element e's value in the record
// (for pointers and markers: a non-null pointer). `value`, when given, picks in-range values
// for fields the decoder would mend.
template <typename Record>
struct LayoutField {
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

template <typename Record>
uint32_t FieldValue(const std::vector<LayoutField<Record>>& table, size_t field, size_t element) {
  return table[field].value ? table[field].value(element) : LayoutValue(field, element);
}

// The fields tile the image from 0 to its size, without gaps or overlaps.
template <typename Record>
void ExpectTiling(std::vector<LayoutField<Record>> table, size_t size) {
  std::sort(table.begin(), table.end(),
            [](const auto& a, const auto& b) { return a.offset < b.offset; });
  size_t next = 0;
  for (const auto& f : table) {
    EXPECT_EQ(f.offset, next) << "gap or overlap before " << f.name;
    next = f.offset + f.width * f.count;
  }
  EXPECT_EQ(next, size);
}

template <typename Record>
void FillFields(const std::vector<LayoutField<Record>>& table, Record& record) {
  for (size_t i = 0; i < table.size(); ++i)
    for (size_t e = 0; e < table[i].count; ++e) table[i].set(record, e, FieldValue(table, i, e));
}

// The image holds every field where the table says.
template <typename Record>
void ExpectFieldsAt(const std::vector<LayoutField<Record>>& table, const std::vector<uint8_t>& image) {
  for (size_t i = 0; i < table.size(); ++i) {
    const auto& f = table[i];
    for (size_t e = 0; e < f.count; ++e) {
      const uint32_t v = f.kind == SlotKind::Pointer  ? 0u
                         : f.kind == SlotKind::Marker ? 1u
                                                      : FieldValue(table, i, e);
      const size_t at = f.offset + e * f.width;
      for (size_t b = 0; b < f.width; ++b) {
        const auto expected = static_cast<uint8_t>(v >> (8 * (f.width - 1 - b)));
        if (image[at + b] != expected) {
          ADD_FAILURE() << f.name << "[" << e << "] byte " << b << " at " << at + b << ": "
                        << int{image[at + b]} << " instead of " << int{expected};
          return;
        }
      }
    }
  }
}
