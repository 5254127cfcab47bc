// The keyboard map and its Setup file image.
#include "data/setup/KeyboardMap.h"

#include <algorithm>
#include <utility>

#include "data/codecs/ByteCodec.h"

// Holds the live keyboard map and converts it to and from a fixed image. Decoding works on a map
// of its own in three stages: copy the bytes, fill in unset digit keys, then force values into
// range and note each correction in the result. The caller's map is replaced only at the end.
// Encoding writes values as they are, with no checks.
KeyboardMap gKeyboardMap{};

namespace {

// The four blocks start at fixed offsets. 36 entries of 12 bytes fill 432 of the first 512, and
// 128 flag groups of 4 fill the second 512. Each limits block uses 108 of its 256 bytes.
constexpr size_t kEntries = 0;
constexpr size_t kFlags = 512;
constexpr size_t kLowest = 1024;
constexpr size_t kHighest = 1280;
constexpr KeyMidiLimits kDefaultLowest{1, 0, 0};
constexpr KeyMidiLimits kDefaultHighest{16, 120, 127};

void EncodeLimits(ByteWriter& w, size_t at, const KeyMidiLimits (&limits)[kMapKeys],
                  const uint8_t* tail, size_t tailSize) {
  for (int k = 0; k < kMapKeys; ++k) {
    w.U8(at + 3 * k, limits[k].channel);
    w.U8(at + 3 * k + 1, limits[k].note);
    w.U8(at + 3 * k + 2, limits[k].velocity);
  }
  // The unused end of the block is carried along, so bytes read from a file are written back
  // unchanged.
  w.Bytes(at + 3 * kMapKeys, tail, tailSize);
}

void DecodeLimits(const ByteReader& r, size_t at, KeyMidiLimits (&limits)[kMapKeys],
                  uint8_t* tail, size_t tailSize) {
  for (int k = 0; k < kMapKeys; ++k)
    limits[k] = KeyMidiLimits{r.U8(at + 3 * k), r.U8(at + 3 * k + 1), r.U8(at + 3 * k + 2)};
  r.Bytes(at + 3 * kMapKeys, tail, tailSize);
}

void MendLimit(uint8_t& low, uint8_t& high, uint8_t min, uint8_t max, DecodeResult& result) {
  const uint8_t l = result.Clamp("limits", low, min, max);
  const uint8_t h = result.Clamp("limits", high, min, max);
  // Both ends are clamped first and then put in order: a low of 100 with a high of 20 becomes 20
  // and 100, and the swap is noted as a correction.
  low = std::min(l, h);
  high = std::max(l, h);
  if (l > h) result.NoteClamp("limits");
}

}  // namespace

void FillDefaultDigitKeys(KeyboardMap& map) {
  for (int k = kFirstDigitKey; k < kMapKeys; ++k) {
    // Channel 0 marks a digit key without an assignment; one that has a channel keeps everything.
    if (map.entries[k].channel != 0) continue;
    // Notes rise by one per digit: '0' gets 36 and '9' gets 45.
    map.entries[k] = KeyMidiEntry{1, 36 + (k - kFirstDigitKey), 127};
    map.lowest[k] = kDefaultLowest;
    map.highest[k] = kDefaultHighest;
  }
}

void EncodeKeyboardMap(const KeyboardMap& map, std::span<uint8_t, kKeyboardMapImageSize> out) {
  ByteWriter w(out);
  for (int k = 0; k < kMapKeys; ++k) {
    w.I32(kEntries + 12 * k, map.entries[k].channel);
    w.I32(kEntries + 12 * k + 4, map.entries[k].note);
    w.I32(kEntries + 12 * k + 8, map.entries[k].velocity);
  }
  w.Bytes(kEntries + 12 * kMapKeys, map.entriesTail, sizeof map.entriesTail);
  for (int k = 0; k < kKeyFlagCount; ++k) {
    w.U8(kFlags + 4 * k, map.flags[k].reserved);
    w.U8(kFlags + 4 * k + 1, map.flags[k].latched);
    w.U8(kFlags + 4 * k + 2, map.flags[k].latchMode);
    w.U8(kFlags + 4 * k + 3, map.flags[k].autoRepeat);
  }
  EncodeLimits(w, kLowest, map.lowest, map.lowestTail, sizeof map.lowestTail);
  EncodeLimits(w, kHighest, map.highest, map.highestTail, sizeof map.highestTail);
}

DecodeResult DecodeKeyboardMap(std::span<const uint8_t> image, KeyboardMap& out) {
  if (image.size() < kKeyboardMapImageSize) return ShortImage();
  ByteReader r(image.first(kKeyboardMapImageSize));
  DecodeResult result;
  KeyboardMap map{};
  for (int k = 0; k < kMapKeys; ++k)
    map.entries[k] = KeyMidiEntry{r.I32(kEntries + 12 * k), r.I32(kEntries + 12 * k + 4),
                                  r.I32(kEntries + 12 * k + 8)};
  r.Bytes(kEntries + 12 * kMapKeys, map.entriesTail, sizeof map.entriesTail);
  for (int k = 0; k < kKeyFlagCount; ++k)
    map.flags[k] = KeyMidiFlags{r.U8(kFlags + 4 * k), r.U8(kFlags + 4 * k + 1),
                                r.U8(kFlags + 4 * k + 2), r.U8(kFlags + 4 * k + 3)};
  DecodeLimits(r, kLowest, map.lowest, map.lowestTail, sizeof map.lowestTail);
  DecodeLimits(r, kHighest, map.highest, map.highestTail, sizeof map.highestTail);
  // Has to run before the clamps, which would turn channel 0 into 1 and hide the keys that need
  // defaults. Letter keys with channel 0 get only that clamp.
  FillDefaultDigitKeys(map);
  for (int k = 0; k < kMapKeys; ++k) {
    KeyMidiEntry& e = map.entries[k];
    e.channel = result.Clamp("channel", e.channel, 1, 16);
    e.note = result.Clamp("note", e.note, 0, 127);
    e.velocity = result.Clamp("velocity", e.velocity, 0, 127);
    MendLimit(map.lowest[k].channel, map.highest[k].channel, 1, 16, result);
    MendLimit(map.lowest[k].note, map.highest[k].note, 0, 127, result);
    MendLimit(map.lowest[k].velocity, map.highest[k].velocity, 0, 127, result);
  }
  for (KeyMidiFlags& f : map.flags) {
    // The correction is noted before the byte is cleared, so the result still tells that a latch
    // was stored.
    if (f.latched != 0) result.NoteClamp("latched");
    f.latched = 0;
  }
  out = map;
  return result;
}
