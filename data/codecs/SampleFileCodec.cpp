// Field-by-field conversion between SampleFileRecord and its big-endian file image.
#include "data/codecs/SampleFileCodec.h"

#include "data/codecs/ByteCodec.h"

void EncodeSampleFileRecord(const SampleFileRecord& e,
                            std::span<uint8_t, kSampleFileRecordSize> out) {
  ByteWriter w(out);
  w.Bytes(0, e.file, sizeof e.file);
  w.Bytes(70, e.reserved70, sizeof e.reserved70);
  w.I32(72, e.bytesPerChannel);
  w.I32(76, e.aliasSize);
  w.Pointer(80);
  w.I32(84, e.missing);
  w.I32(88, e.selected);
  w.I32(92, e.isAIFF);
  w.I32(96, e.channels);
  w.I32(100, e.dataOffset);
  w.I32(104, e.relinked);
  w.Bytes(108, e.reserved108, sizeof e.reserved108);
}

DecodeResult DecodeSampleFileRecord(std::span<const uint8_t> image, SampleFileRecord& out) {
  if (image.size() < kSampleFileRecordSize) return ShortImage();
  const ByteReader r(image);
  SampleFileRecord e{};
  r.Bytes(0, e.file, sizeof e.file);
  r.Bytes(70, e.reserved70, sizeof e.reserved70);
  e.bytesPerChannel = r.I32(72);
  // The alias size says how many bytes to read next; a wrong one would misread the whole rest.
  e.aliasSize = r.I32(76);
  if (e.aliasSize < 0 || e.aliasSize > kMaxSampleFileAliasSize) return Damaged();
  e.missing = r.I32(84);
  e.selected = r.I32(88);
  e.isAIFF = r.I32(92);
  e.channels = r.I32(96);
  e.dataOffset = r.I32(100);
  e.relinked = r.I32(104);
  r.Bytes(108, e.reserved108, sizeof e.reserved108);
  out = e;
  return DecodeResult{};
}
