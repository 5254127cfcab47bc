// Field-by-field conversion of Patterns, their elements and controller maps to and from their
// big-endian file images.
#include "data/codecs/PatternCodec.h"

#include <cmath>

#include "data/codecs/ByteCodec.h"
#include "data/records/PatternDefaults.h"

namespace {

// Converts whole patterns and single elements to and from their images. A pattern image holds a
// name, an element count, the first element, the controller maps and a reserved tail. The element
// and map helpers take a base offset, so the same element code serves one inside a pattern and one
// stored alone. Pointers go out as 0 and come back null, leaving the stored numbers to identify
// what they referred to. One DecodeResult gathers the notes of a whole decode, so a name such as
// "values" does not tell which map was mended.
constexpr size_t kFirstElementAt = 20;
// The first element takes the 140 bytes from 20 up to here.
constexpr size_t kMapsAt = 160;
// The maps have the 2448 bytes from 160 up to here; a larger map or a higher map count would
// overlap the reserved bytes.
constexpr size_t kPatternReservedAt = 2608;

void WriteElement(ByteWriter& w, size_t at, const PatternElement& e) {
  w.I32(at + 0, e.offset);
  w.I32(at + 4, e.offsetSetting);
  w.I32(at + 8, e.length);
  w.I32(at + 12, e.lengthSetting);
  w.I32(at + 16, e.repeats);
  w.I32(at + 20, e.repeatsSetting);
  w.F32(at + 24, e.pitch);
  w.F32(at + 28, e.pitchSetting);
  w.F32(at + 32, e.amplitude);
  w.F32(at + 36, e.amplitudeSetting);
  w.F32(at + 40, e.pan);
  w.F32(at + 44, e.panSetting);
  w.I32(at + 48, e.direction);
  w.I32(at + 52, e.directionSetting);
  w.I32(at + 56, e.number);
  w.I32(at + 60, e.followerNumber);
  w.I32(at + 64, e.last);
  // ReadElement passes over this slot and the next, and sets both links to null.
  w.Pointer(at + 68);
  w.Pointer(at + 72);
  w.Bytes(at + 76, e.reserved76, sizeof e.reserved76);
  w.F32(at + 84, e.amplitudePrevious);
  w.F32(at + 88, e.panPrevious);
  w.Bytes(at + 92, e.reserved92, sizeof e.reserved92);
  w.Bytes(at + 96, e.reserved96, sizeof e.reserved96);
  w.Bytes(at + 136, e.reserved136, sizeof e.reserved136);
}

void ReadElement(const ByteReader& r, size_t at, PatternElement& e, DecodeResult& result) {
  e.offset = r.I32(at + 0);
  e.offsetSetting = r.I32(at + 4);
  e.length = r.I32(at + 8);
  e.lengthSetting = r.I32(at + 12);
  e.repeats = r.I32(at + 16);
  e.repeatsSetting = r.I32(at + 20);
  // Only NaN and infinities are replaced; a finite value of any size is kept. Pitch and amplitude
  // fall back to 1, pan to 0.5.
  e.pitch = result.Finite("pitch", r.F32(at + 24), 1.0f);
  e.pitchSetting = result.Finite("pitchSetting", r.F32(at + 28), 1.0f);
  e.amplitude = result.Finite("amplitude", r.F32(at + 32), 1.0f);
  e.amplitudeSetting = result.Finite("amplitudeSetting", r.F32(at + 36), 1.0f);
  e.pan = result.Finite("pan", r.F32(at + 40), 0.5f);
  e.panSetting = result.Finite("panSetting", r.F32(at + 44), 0.5f);
  // The editor shows directions 0..3 by name; the renderers play any non-zero one backward.
  e.direction = result.InRangeOr("direction", r.I32(at + 48), 0, 3, 0);
  e.directionSetting = result.InRangeOr("directionSetting", r.I32(at + 52), 0, 3, 0);
  e.number = r.I32(at + 56);
  e.followerNumber = r.I32(at + 60);
  e.last = r.I32(at + 64);
  // The element comes back unlinked, so the caller has to set both links before anything follows
  // them.
  e.next = nullptr;
  e.follower = nullptr;
  r.Bytes(at + 76, e.reserved76, sizeof e.reserved76);
  e.amplitudePrevious = result.Finite("amplitudePrevious", r.F32(at + 84), 0.0f);
  e.panPrevious = result.Finite("panPrevious", r.F32(at + 88), 0.0f);
  r.Bytes(at + 92, e.reserved92, sizeof e.reserved92);
  r.Bytes(at + 96, e.reserved96, sizeof e.reserved96);
  r.Bytes(at + 136, e.reserved136, sizeof e.reserved136);
}

void WriteMap(ByteWriter& w, size_t at, const PatternControllerMap& m) {
  w.Pointer(at + 0);
  w.U8(at + 4, m.targetIsFloat);
  w.Bytes(at + 5, m.reserved5, sizeof m.reserved5);
  w.Pointer(at + 8);
  w.I32(at + 12, m.parameter);
  w.I32(at + 16, m.targetElementNumber);
  w.I32(at + 20, m.rangeMin);
  w.I32(at + 24, m.low);
  w.I32(at + 28, m.rangeMax);
  w.I32(at + 32, m.high);
  // Value x is at 36 + 4 * x within the map. The space up to 548 is 512 bytes, room for 128
  // floats, the last at 544.
  for (int x = 0; x < kPatternMapValueCount; ++x) w.F32(at + 36 + 4 * x, m.values[x]);
  w.Bytes(at + 548, m.reserved548, sizeof m.reserved548);
}

// `slot` is the map's place in the pattern; the replacement for a bad value depends on it as well
// as on x.
void ReadMap(const ByteReader& r, size_t at, int slot, PatternControllerMap& m,
             DecodeResult& result) {
  m.target = nullptr;
  m.targetIsFloat = r.U8(at + 4);
  r.Bytes(at + 5, m.reserved5, sizeof m.reserved5);
  m.targetElement = nullptr;
  m.parameter = result.InRangeOr("parameter", r.I32(at + 12), 0, 7, 0);
  m.targetElementNumber = r.I32(at + 16);
  m.rangeMin = r.I32(at + 20);
  m.low = r.I32(at + 24);
  m.rangeMax = r.I32(at + 28);
  m.high = r.I32(at + 32);
  // Holds the note back until after the loop. The result keeps only 16 names, and one bad map
  // could otherwise fill them with copies of "values".
  bool mended = false;
  for (int x = 0; x < kPatternMapValueCount; ++x) {
    const float v = r.F32(at + 36 + 4 * x);
    mended = mended || !std::isfinite(v);
    // Only the bad values are replaced; the rest of the map stays as stored.
    m.values[x] = std::isfinite(v) ? v : NewPatternMapValue(slot, x);
  }
  if (mended) result.NoteClamp("values");  // once per map
  r.Bytes(at + 548, m.reserved548, sizeof m.reserved548);
}

}  // namespace

void EncodePatternRecord(const PatternRecord& pattern,
                         std::span<uint8_t, kPatternRecordSize> out) {
  ByteWriter w(out);
  w.Bytes(0, pattern.name, sizeof pattern.name);
  w.I32(16, pattern.elementCount);
  WriteElement(w, kFirstElementAt, pattern.firstElement);
  for (int k = 0; k < kPatternMapCount; ++k)
    WriteMap(w, kMapsAt + kPatternControllerMapSize * k, pattern.controllerMaps[k]);
  w.Bytes(kPatternReservedAt, pattern.reserved2608, sizeof pattern.reserved2608);
}

// Uses the pattern's element layout from offset 0, so `direction` is at 48 here and at 20 + 48 =
// 68 inside a pattern.
void EncodePatternElement(const PatternElement& element,
                          std::span<uint8_t, kPatternElementSize> out) {
  ByteWriter w(out);
  WriteElement(w, 0, element);
}

DecodeResult DecodePatternRecord(std::span<const uint8_t> image, PatternRecord& out) {
  if (image.size() < kPatternRecordSize) return ShortImage();
  const ByteReader r(image);
  DecodeResult result;
  PatternRecord p{};
  r.Bytes(0, p.name, sizeof p.name);
  // The lowest count is 1 because the first element is part of the record itself; a stored 0
  // becomes 1.
  p.elementCount = result.Clamp("elementCount", r.I32(16), 1, kMaxPatternElements);
  ReadElement(r, kFirstElementAt, p.firstElement, result);
  for (int k = 0; k < kPatternMapCount; ++k)
    ReadMap(r, kMapsAt + kPatternControllerMapSize * k, k, p.controllerMaps[k], result);
  r.Bytes(kPatternReservedAt, p.reserved2608, sizeof p.reserved2608);
  // Also overwrites the links `out` held with null, so a caller that still needs them must save
  // them before decoding.
  out = p;
  return result;
}

DecodeResult DecodePatternElement(std::span<const uint8_t> image, PatternElement& out) {
  if (image.size() < kPatternElementSize) return ShortImage();
  const ByteReader r(image);
  DecodeResult result;
  PatternElement e{};
  ReadElement(r, 0, e, result);
  out = e;
  return result;
}
