// Field-by-field conversion between MidiSnapshotRecord and its big-endian file image.
#include "data/codecs/MidiSnapshotCodec.h"

#include "data/codecs/ByteCodec.h"

namespace {
// Copies a snapshot to and from an image with a 24-byte head, holding a flag, the id and the name,
// followed by the cells. Only the id is put into big-endian order.
constexpr size_t kCellsAt = 24;
}

void EncodeMidiSnapshotRecord(const MidiSnapshotRecord& s,
                              std::span<uint8_t, kMidiSnapshotRecordSize> out) {
  ByteWriter w(out);
  w.U8(0, s.inSnapSet);
  w.Bytes(1, s.reserved1, sizeof s.reserved1);
  w.I32(4, s.id);
  w.Bytes(8, s.name, sizeof s.name);
  w.Bytes(kCellsAt, s.cells, sizeof s.cells);
}

DecodeResult DecodeMidiSnapshotRecord(std::span<const uint8_t> image, MidiSnapshotRecord& out) {
  if (image.size() < kMidiSnapshotRecordSize) return ShortImage();
  const ByteReader r(image);
  MidiSnapshotRecord s{};
  s.inSnapSet = r.U8(0);
  r.Bytes(1, s.reserved1, sizeof s.reserved1);
  s.id = r.I32(4);
  r.Bytes(8, s.name, sizeof s.name);
  // Copied in memory order, so the cells must stay single bytes for the image to mean the same on
  // every machine.
  r.Bytes(kCellsAt, s.cells, sizeof s.cells);
  out = s;
  return DecodeResult{};
}
