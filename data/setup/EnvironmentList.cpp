// The Environments and their Setup file image.
#include "data/setup/EnvironmentList.h"

#include "data/codecs/ByteCodec.h"

// Converts the window arrangements between memory and their image in a Setup file. Both directions
// take their offsets from EnvironmentAt, so a change of layout there reaches reader and writer
// alike.
EnvironmentList gEnvironments{1, 0, {}};

namespace {
constexpr size_t kPlacementSize = 10;
// After the two 4-byte counters, each environment takes 220 bytes, 10 per window. Environment 1,
// window 2 starts at 8 + 220 + 20 = 248.
constexpr size_t EnvironmentAt(int e, int w) { return 8 + 220 * e + kPlacementSize * w; }
}  // namespace

void EncodeEnvironmentList(const EnvironmentList& list, std::span<uint8_t, kEnvironmentListSize> out) {
  ByteWriter w(out);
  w.I32(0, list.count);
  w.I32(4, list.current);
  for (int e = 0; e < kEnvironmentSlots; ++e) {
    for (int i = 0; i < kWindowCount; ++i) {
      const WindowPlacement& p = list.environments[e][i];
      const size_t at = EnvironmentAt(e, i);
      w.I16(at, p.top);
      w.I16(at + 2, p.left);
      w.I16(at + 4, p.height);
      w.I16(at + 6, p.width);
      w.U8(at + 8, p.zRank);
      w.U8(at + 9, p.open);
    }
  }
}

DecodeResult DecodeEnvironmentList(std::span<const uint8_t> image, EnvironmentList& out) {
  if (image.size() < kEnvironmentListSize) return ShortImage();
  ByteReader r(image.first(kEnvironmentListSize));
  const int32_t count = r.I32(0);
  const int32_t current = r.I32(4);
  // Checked before any placement is read, since no clamp could tell which arrangement was meant.
  if (count < 1 || count > kMaxEnvironments || current < 0 || current >= count) return Damaged();
  DecodeResult result;
  EnvironmentList list{count, current, {}};
  for (int e = 0; e < kEnvironmentSlots; ++e) {
    for (int i = 0; i < kWindowCount; ++i) {
      const size_t at = EnvironmentAt(e, i);
      WindowPlacement& p = list.environments[e][i];
      p = WindowPlacement{r.I16(at), r.I16(at + 2), r.I16(at + 4), r.I16(at + 6), r.U8(at + 8),
                          r.U8(at + 9)};
      p.zRank = result.Clamp<uint8_t>("zRank", p.zRank, 0, kWindowCount);
      if (p.open > 1) {
        result.NoteClamp("open");
        p.open = 1;
      }
    }
  }
  // Copied only after all slots are read, so a rejected image leaves the caller's list alone.
  out = list;
  return result;
}
