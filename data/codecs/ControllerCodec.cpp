// Field-by-field conversion between ControllerRecord and its big-endian file image.
#include "data/codecs/ControllerCodec.h"

#include "data/codecs/ByteCodec.h"
#include "data/records/TableRecord.h"

namespace {

// Copies a ControllerRecord to and from its image, one field at a fixed offset at a time. Encoding
// reduces pointers to present-or-absent tokens, and decoding turns those into flags beside the
// stored numbers. Values that would mislead a reader are replaced and noted, and decoding carries
// on. IsWaveform accepts a run of values plus kWaveformTable, which is why the waveform is not
// checked with InRangeOr.
bool IsWaveform(int32_t waveform) {
  return (waveform >= kWaveformSine && waveform <= kWaveformRandom) || waveform == kWaveformTable;
}

}  // namespace

void EncodeControllerRecord(const ControllerRecord& c,
                            std::span<uint8_t, kControllerRecordSize> out) {
  ByteWriter w(out);
  w.Bytes(0, c.name, sizeof c.name);
  w.I32(16, c.id);
  w.I32(20, c.kind);
  w.I32(24, c.source);
  w.I32(28, c.waveform);
  w.F32(32, c.rate);
  w.I32(36, c.steppedTableNumber);
  // Either the pointer or the flag is enough, so a record that was decoded and is encoded again
  // before its pointers are set keeps its token.
  w.Marker(40, c.steppedTable != nullptr || c.steppedTablePresent);
  w.F32(44, c.phase);
  w.I32(48, c.step);
  w.I32(52, c.savedStep);
  w.Marker(56, c.rateCurve != nullptr || c.rateCurvePresent);
  w.Marker(60, c.amountInput != nullptr || c.amountInputPresent);
  w.I32(64, c.amountCurveTable);
  w.I32(68, c.amountInputNumber);
  w.I32(72, c.rateCurveTable);
  w.Marker(76, c.rateInput != nullptr || c.rateInputPresent);
  w.I32(80, c.rateInputNumber);
  w.Marker(84, c.tableSelectCurve != nullptr || c.tableSelectCurvePresent);
  w.I32(88, c.tableSelectCurveTable);
  w.Marker(92, c.tableSelectInput != nullptr || c.tableSelectInputPresent);
  w.I32(96, c.tableSelectInputNumber);
  w.I32(100, c.waveTableNumber);
  // Decoding passes over this slot; the number at 100 carries the choice of wave Table.
  w.Pointer(104);
  w.I32(108, c.oneShot);
  w.F32(112, c.amount);
  w.F32(116, c.startPhase);
}

DecodeResult DecodeControllerRecord(std::span<const uint8_t> image, ControllerRecord& out) {
  if (image.size() < kControllerRecordSize) return ShortImage();
  const ByteReader r(image);
  DecodeResult result;
  ControllerRecord c{};

  r.Bytes(0, c.name, sizeof c.name);
  c.id = r.I32(16);
  c.kind = result.InRangeOr("kind", r.I32(20), kControllerMidiSource, kControllerModulator,
                            kControllerMidiSource);
  c.source = result.InRangeOr("source", r.I32(24), 0, kMaxControllerRecordSource,
                              kNewControllerSource);
  c.waveform = r.I32(28);
  if (!IsWaveform(c.waveform)) {
    result.NoteClamp("waveform");
    c.waveform = kWaveformSine;
  }
  c.rate = result.Finite("rate", r.F32(32), kNewControllerRate);
  c.steppedTableNumber = r.I32(36);
  // Any non-zero word counts as present, not just the token 1 that encoding writes.
  c.steppedTablePresent = r.U32(40) != 0;
  c.phase = result.Finite("phase", r.F32(44), 0.0f);
  // Steps index the Table values block; keeping them inside it means no reader can run off it.
  c.step = result.Clamp("step", r.I32(48), -1, kTableValueCount - 1);
  // As with step, -1 is kept: a stored -5 becomes -1 and is noted.
  c.savedStep = result.Clamp("savedStep", r.I32(52), -1, kTableValueCount - 1);
  c.rateCurvePresent = r.U32(56) != 0;
  c.amountInputPresent = r.U32(60) != 0;
  // Table and input numbers are taken as stored, so whatever resolves them must cope with any
  // value.
  c.amountCurveTable = r.I32(64);
  c.amountInputNumber = r.I32(68);
  c.rateCurveTable = r.I32(72);
  c.rateInputPresent = r.U32(76) != 0;
  c.rateInputNumber = r.I32(80);
  c.tableSelectCurvePresent = r.U32(84) != 0;
  c.tableSelectCurveTable = r.I32(88);
  c.tableSelectInputPresent = r.U32(92) != 0;
  c.tableSelectInputNumber = r.I32(96);
  c.waveTableNumber = r.I32(100);
  c.oneShot = r.I32(108);
  c.amount = result.Finite("amount", r.F32(112), 0.0f);
  c.startPhase = result.Finite("startPhase", r.F32(116), 0.0f);

  // Replaces the whole record, including any pointers `out` held before.
  out = c;
  return result;
}
