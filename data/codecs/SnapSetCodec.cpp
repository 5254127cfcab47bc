// Field-by-field conversion between SnapSetRecord and its big-endian file image.
#include "data/codecs/SnapSetCodec.h"

#include <algorithm>

#include "data/codecs/ByteCodec.h"
#include "data/libraries/Libraries.h"

namespace {
constexpr size_t kNameAt = 4;
constexpr size_t kCornersAt = 20;
// An index of 4 bytes, then a 4-byte pointer slot. Corner 2 starts at 20 + 16 = 36, and the 32
// bytes up to the record's end hold four corners.
constexpr size_t kCornerSize = 8;
}  // namespace

void EncodeSnapSetRecord(const SnapSetRecord& s, std::span<uint8_t, kSnapSetRecordSize> out) {
  ByteWriter w(out);
  w.Bytes(0, s.reserved0, sizeof s.reserved0);
  w.Bytes(4, s.name, sizeof s.name);
  for (int i = 0; i < kSnapSetCorners; ++i) {
    const size_t at = kCornersAt + kCornerSize * i;
    w.I32(at, s.corners[i].snapshotIndex);
    w.Pointer(at + 4);
  }
}

DecodeResult DecodeSnapSetRecord(std::span<const uint8_t> image, SnapSetRecord& out) {
  if (image.size() < kSnapSetRecordSize) return ShortImage();
  const ByteReader r(image);
  DecodeResult result;
  SnapSetRecord s{};
  r.Bytes(0, s.reserved0, sizeof s.reserved0);
  r.Bytes(4, s.name, sizeof s.name);
  for (int i = 0; i < kSnapSetCorners; ++i) {
    // Only the index is read; the pointer slot after it is skipped and the fresh record's null
    // stays.
    s.corners[i].snapshotIndex =
        result.InRangeOr("corners", r.I32(kCornersAt + kCornerSize * i), 0,
                         kMaxMidiSnapshots - 1, kMaxMidiSnapshots);
  }
  out = s;
  return result;
}

// Changes `set` in place and leaves its corners' snapshot pointers as they are. Four bytes or
// fewer hold none of the name, so they change nothing.
void DecodeCutSnapSetRecord(std::span<const uint8_t> arrived, SnapSetRecord& set) {
  if (arrived.size() <= kNameAt || arrived.size() >= kSnapSetRecordSize) return;
  const ByteReader r(arrived);
  // With 10 bytes arrived, 6 belong to the name; with 30, the limit is the field's 16.
  const size_t nameBytes = std::min(arrived.size() - kNameAt, sizeof set.name);
  // Starts as zeros, so a shortened name is not followed by the tail of the old one.
  char name[sizeof set.name] = {};
  r.Bytes(kNameAt, name, nameBytes);
  std::copy(name, name + sizeof name, set.name);
  set.name[sizeof set.name - 1] = '\0';
  for (int i = 0; i < kSnapSetCorners; ++i) {
    const size_t at = kCornersAt + kCornerSize * i;
    // Corners lie in rising order, so the first incomplete index ends the loop. With 30 bytes,
    // corner 0 needs 24 and is taken; corner 1 needs 32 and stays as it was.
    if (arrived.size() < at + 4) break;
    DecodeResult result;
    set.corners[i].snapshotIndex =
        result.InRangeOr("corners", r.I32(at), 0, kMaxMidiSnapshots - 1, kMaxMidiSnapshots);
  }
}
