// Field-by-field conversion of a PresetRecord and its big-endian image. One list of fields
// serves both directions, so the reader and the writer cannot disagree about an offset.
#include "data/codecs/PresetCodec.h"

#include <cstring>
#include <type_traits>

#include "data/codecs/RecordVisitor.h"
#include "data/records/PresetDefaults.h"

namespace {

// Every field of the record at its offset in the image.
template <typename Io, typename Preset>
void VisitPreset(Io& io, Preset& p) {
  // Writing deduces `Preset` as const PresetRecord and reading as plain PresetRecord. Stripping
  // the const lets one list accept both and stops the build for other types.
  static_assert(std::is_same_v<std::remove_const_t<Preset>, PresetRecord>);
  io.Bytes(0, p.name);
  for (int l = 0; l < kVoiceLayerCount; ++l) {
    for (int k = 0; k < kKeyCount; ++k) {
      // Layers lie one after another in each table, so a single running number places a key in all
      // four. Layer 0, key 60 has its zone at 16 + 120 = 136, its range key at 4172, its pointer
      // slot at 6400 and its pitch at 34048.
      const size_t key = static_cast<size_t>(l * kKeyCount + k);
      io.I16(16 + 2 * key, p.keyZone[l][k]);
      io.U8(4112 + key, p.rangeKey[l][k]);
      io.Pointer(6160 + 4 * key, p.keyZonePointer[l][k]);
      io.F32(33808 + 4 * key, p.keyPitch[l][k]);
    }
    for (int s = 0; s < kRoutingSourceCount; ++s) io.I32(RoutingMaskOffset(l, s), p.routing[l][s]);
    for (int d = 0; d < kRoutingDestinationCount; ++d) {
      const size_t slot = static_cast<size_t>(l * kRoutingDestinationCount + d);
      io.I32(30736 + 4 * slot, p.slotParameter[l][d]);
      io.I16(32784 + 2 * slot, p.parameterController[l][d]);
    }
    io.I32(42000 + 4 * static_cast<size_t>(l), p.layerChannel[l]);
    io.I32(42144 + 4 * static_cast<size_t>(l), p.layerUsed[l]);
  }
  io.I32(42064, p.sampleFileMode);
  io.Bytes(42068, p.sampleFileName);
  io.Pointer(42100, p.sampleFile);
  io.I32(42104, p.sampleFileNumber);
  io.I32(42108, p.created);
  io.I32(42112, p.sampleRegionStart);
  io.I32(42116, p.sampleRegionLength);
  io.I32(42120, p.environment);
  io.Bytes(42124, p.reserved42124);
  for (int i = 0; i < kMouseSliderCount; ++i) {
    const size_t at = 4 * static_cast<size_t>(i);
    io.I32(42208 + at, p.mouseSliderValue[i]);
    io.I32(42280 + at, p.mouseSliderSource[i]);
    io.I32(42352 + at, p.mouseSliderKey[i]);
  }
  io.I32(42424, p.mouseSliderSelected);
  io.Pointer(42428, p.activity);
  io.Bytes(42432, p.reserved42432);
}

// Works on a record already read whole. Clamp moves a value to the nearest bound, so layerChannel
// 20 becomes 15; InRangeOr gives up the value for a default, so sampleFileMode 7 becomes 0 and not
// 4.
void Mend(PresetRecord& p, DecodeResult& r) {
  for (int l = 0; l < kVoiceLayerCount; ++l) {
    for (int k = 0; k < kKeyCount; ++k) {
      if (p.keyZone[l][k] < 0) {
        r.NoteClamp("keyZone");
        p.keyZone[l][k] = 0;
      }
      p.keyPitch[l][k] = r.Finite("keyPitch", p.keyPitch[l][k], 100.0f * static_cast<float>(k));
    }
    p.layerChannel[l] = r.Clamp("layerChannel", p.layerChannel[l], 0, 15);
  }
  p.sampleFileMode = r.InRangeOr("sampleFileMode", p.sampleFileMode, 0, 4, 0);
  // The default differs by slider, so damaged sources do not all fall back to the same one.
  for (int i = 0; i < kMouseSliderCount; ++i)
    p.mouseSliderSource[i] =
        r.InRangeOr("mouseSliderSource", p.mouseSliderSource[i], 1, 131, NewMouseSliderSource(i));
  p.mouseSliderSelected =
      r.InRangeOr("mouseSliderSelected", p.mouseSliderSelected, 0, kMouseSliderCount - 1, 0);
}

}  // namespace

void EncodePresetRecord(const PresetRecord& preset, std::span<uint8_t, kPresetRecordSize> out) {
  // This has to come before the visit: a byte that no field covers then goes out as 0 and not as
  // whatever the caller's buffer held.
  std::memset(out.data(), 0, out.size());
  ImageWriter writer{ByteWriter(out)};
  VisitPreset(writer, preset);
}

DecodeResult DecodePresetRecord(std::span<const uint8_t> image, PresetRecord& out) {
  if (image.size() < kPresetRecordSize) return ShortImage();
  DecodeResult result;
  // Fields are read and mended here, and `out` is assigned once at the end, so it never holds
  // values that have not been mended.
  PresetRecord scratch{};
  // A longer image is accepted; the bytes past the record's size are cut off and ignored.
  ImageReader reader{ByteReader(image.first(kPresetRecordSize))};
  VisitPreset(reader, scratch);
  Mend(scratch, result);
  out = scratch;
  return result;
}
