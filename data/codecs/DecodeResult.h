// What a record decoder says about an image: whether it was read, and which fields it had to mend.
// Loaders turn the mended fields into their problem flags; a failed decode changes nothing.
#pragma once

#include <array>
#include <cmath>
#include <cstring>
#include <string_view>


enum class DecodeStatus {
  Ok,          // the record was read (perhaps with mended fields)
  ShortImage,  // fewer bytes than the record needs; nothing was changed
  Damaged,     // a field no mend can make sense of; nothing was changed
};

struct DecodeResult {
  static constexpr int kNamesKept = 16;

  DecodeStatus status = DecodeStatus::Ok;
  int clampCount = 0;                            // fields changed to fit their range
  std::array<const char*, kNamesKept> clamped{};  // names of the first fields changed

  bool ok() const { return status == DecodeStatus::Ok; }
  bool anyClamped() const { return clampCount > 0; }

  void NoteClamp(const char* field) {
    if (clampCount < kNamesKept) clamped[clampCount] = field;
    ++clampCount;
  }
  bool WasClamped(std::string_view field) const {
    for (int i = 0; i < clampCount && i < kNamesKept; ++i)
      if (field == clamped[i]) return true;
    return false;
  }

  // Keeps value inside lo..hi, noting the field when it had to move.
  template <typename T>
  T Clamp(const char* field, T value, T lo, T hi) {
    if (value < lo) { NoteClamp(field); return lo; }
    if (value > hi) { NoteClamp(field); return hi; }
    return value;
  }
  // Replaces a value outside lo..hi by a fallback (enumerations with no nearest neighbour).
  template <typename T>
  T InRangeOr(const char* field, T value, T lo, T hi, T fallback) {
    if (value < lo || value > hi) { NoteClamp(field); return fallback; }
    return value;
  }
  // A stored float that is NaN or infinite takes the new-record value.
  float Finite(const char* field, float value, float fallback) {
    if (!std::isfinite(value)) { NoteClamp(field); return fallback; }
    return value;
  }
};

inline DecodeResult ShortImage() {
  DecodeResult r;
  r.status = DecodeStatus::ShortImage;
  return r;
}

inline DecodeResult Damaged() {
  DecodeResult r;
  r.status = DecodeStatus::Damaged;
  return r;
}

