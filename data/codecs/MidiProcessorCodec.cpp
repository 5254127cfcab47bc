// Field-by-field conversion between MidiProcessorRecord and its big-endian file image.
#include "data/codecs/MidiProcessorCodec.h"

#include "data/codecs/ByteCodec.h"
#include "data/records/MidiProcessorDefaults.h"
#include "data/records/TableRecord.h"

namespace {

// Converts a MidiProcessorRecord to and from its image, writing fields straight out and reading
// many of them back through checks. Note output, control input and control output accept different
// message kinds, so each has its own test, which the decoder hands to Kind. Channel and DataByte
// clamp to the nearest bound, while kinds, choices and modes fall back to a fixed value. A mended
// field is noted and decoding goes on, so once the size check has passed the status stays Ok.
bool IsNoteOutKind(int32_t kind) {
  return kind == kNoteOnKind || kind == kPolyPressureKind || kind == kControlChangeKind ||
         kind == kProgramChangeKind || kind == kChannelPressureKind || kind == kPitchBendKind;
}

// Program change is accepted here but note-on and poly pressure are not.
bool IsControlInKind(int32_t kind) {
  return kind == kControlChangeKind || kind == kProgramChangeKind || kind == kChannelPressureKind ||
         kind == kPitchBendKind;
}

// The reverse of the input side: note-on and poly pressure are accepted, program change is not.
bool IsControlOutKind(int32_t kind) {
  return kind == kNoteOnKind || kind == kPolyPressureKind || kind == kControlChangeKind ||
         kind == kChannelPressureKind || kind == kPitchBendKind;
}

// Kinds are separate codes with no nearest neighbour, so a bad one takes the fallback. The
// fallback is not tested, so the caller must pass one that `valid` accepts.
int32_t Kind(DecodeResult& result, const char* field, int32_t kind, bool (*valid)(int32_t),
             int32_t fallback) {
  if (valid(kind)) return kind;
  result.NoteClamp(field);
  return fallback;
}

// Channels count from 0, so a stored 16 becomes 15.
int32_t Channel(DecodeResult& result, const char* field, int32_t channel) {
  return result.Clamp(field, channel, 0, 15);
}

// -1 is let through although a MIDI data byte runs from 0 to 127. A stored 200 becomes 127 and -7
// becomes -1.
int32_t DataByte(DecodeResult& result, const char* field, int32_t value) {
  return result.Clamp(field, value, -1, 127);
}

}  // namespace

void EncodeMidiProcessorRecord(const MidiProcessorRecord& p,
                               std::span<uint8_t, kMidiProcessorRecordSize> out) {
  ByteWriter w(out);
  w.Bytes(0, p.name, sizeof p.name);
  w.I32(16, p.id);
  w.I32(20, p.enabled);
  w.I32(24, p.noteInChannel);
  w.I32(28, p.nextKey);
  w.I32(32, p.previousKey);
  w.I32(36, p.noteOutChannel);
  w.I32(40, p.noteOutKind);
  w.I32(44, p.noteOutData1);
  w.I32(48, p.noteOutChoice);
  w.I32(52, p.noteTableNumber);
  // Holds the place so that later offsets stay put; the Table number at 52 is what a file keeps.
  w.Pointer(56);
  w.I32(60, p.stepPosition);
  w.I32(64, p.wrap);
  w.I32(68, p.noteTriggers);
  w.I32(72, p.lastPressure);
  w.I32(76, p.side);
  w.I32(80, p.controlInChannel);
  w.I32(84, p.controlOutChannel);
  w.I32(88, p.controlInKind);
  w.I32(92, p.controlInData1);
  w.I32(96, p.controlInChoice);
  w.I32(100, p.mode);
  w.I32(104, p.passInput);
  w.I32(108, p.threshold);
  w.I32(112, p.noteSounding);
  w.I32(116, p.controlOutKind);
  w.I32(120, p.controlOutData1);
  w.I32(124, p.controlOutChoice);
  w.I32(128, p.controlTableNumber);
  w.Pointer(132);
  w.I32(136, p.autoStepDirection);
  w.I32(140, p.autoStepCount);
  w.I32(144, p.autoStepDelay);
  w.F32(148, p.holdTime);
  w.F32(152, p.holdTimer);
  w.F32(156, p.decayTimer);
  w.I32(160, p.lastValue);
  w.F32(164, p.activity);
  // Carried as they are, so reading a file and saving it again keeps these bytes.
  w.Bytes(168, p.reserved168, sizeof p.reserved168);
}

DecodeResult DecodeMidiProcessorRecord(std::span<const uint8_t> image, MidiProcessorRecord& out) {
  if (image.size() < kMidiProcessorRecordSize) return ShortImage();
  const ByteReader r(image);
  DecodeResult result;
  MidiProcessorRecord p{};

  r.Bytes(0, p.name, sizeof p.name);
  p.id = r.I32(16);
  // Kept as the stored integer, like `wrap` and `passInput` below, so it may hold something other
  // than 0 or 1.
  p.enabled = r.I32(20);
  p.noteInChannel = Channel(result, "noteInChannel", r.I32(24));
  p.nextKey = DataByte(result, "nextKey", r.I32(28));
  p.previousKey = DataByte(result, "previousKey", r.I32(32));
  p.noteOutChannel = Channel(result, "noteOutChannel", r.I32(36));
  p.noteOutKind = Kind(result, "noteOutKind", r.I32(40), IsNoteOutKind, kNewNoteOutKind);
  p.noteOutData1 = DataByte(result, "noteOutData1", r.I32(44));
  // Both 0 and 135 become the new processor's choice, not the nearer bound.
  p.noteOutChoice = result.InRangeOr("noteOutChoice", r.I32(48), 1, 134, kNewNoteOutChoice);
  p.noteTableNumber = r.I32(52);
  // The position indexes the Table values block; the load sets it to 0 afterwards anyway.
  p.stepPosition = result.Clamp("stepPosition", r.I32(60), -1, kTableValueCount - 1);
  p.wrap = r.I32(64);
  p.noteTriggers = r.I32(68);
  p.lastPressure = DataByte(result, "lastPressure", r.I32(72));
  p.side = result.InRangeOr("side", r.I32(76), kMidiProcessorNoteSide,
                            kMidiProcessorControllerSide, kMidiProcessorNoteSide);
  p.controlInChannel = Channel(result, "controlInChannel", r.I32(80));
  p.controlOutChannel = Channel(result, "controlOutChannel", r.I32(84));
  p.controlInKind = Kind(result, "controlInKind", r.I32(88), IsControlInKind, kNewControlInKind);
  p.controlInData1 = DataByte(result, "controlInData1", r.I32(92));
  p.controlInChoice = result.InRangeOr("controlInChoice", r.I32(96), 1, 132, kNewControlInChoice);
  // Relies on Activity being the lowest mode and Rotary the highest; a mode added outside them
  // would be read as Normal.
  p.mode = result.InRangeOr("mode", r.I32(100), kMidiProcessorModeActivity,
                            kMidiProcessorModeRotary, kMidiProcessorModeNormal);
  p.passInput = r.I32(104);
  p.threshold = DataByte(result, "threshold", r.I32(108));
  p.noteSounding = r.I32(112);
  p.controlOutKind =
      Kind(result, "controlOutKind", r.I32(116), IsControlOutKind, kNewControlOutKind);
  p.controlOutData1 = DataByte(result, "controlOutData1", r.I32(120));
  // Here 0 is a valid choice, unlike the two choices above, which start at 1.
  p.controlOutChoice =
      result.InRangeOr("controlOutChoice", r.I32(124), 0, 386, kNewControlOutChoice);
  p.controlTableNumber = r.I32(128);
  p.autoStepDirection = result.InRangeOr("autoStepDirection", r.I32(136), 0, 2, 0);
  p.autoStepCount = r.I32(140);
  p.autoStepDelay = r.I32(144);
  p.holdTime = result.Finite("holdTime", r.F32(148), kNewHoldTime);
  p.holdTimer = result.Finite("holdTimer", r.F32(152), 0.0f);
  p.decayTimer = result.Finite("decayTimer", r.F32(156), 0.0f);
  // The Rotary position and the activity become Table indexes.
  p.lastValue = result.Clamp("lastValue", r.I32(160), 0, 127);
  // Finite must run first, because NaN compares false with both bounds and would pass through
  // Clamp unchanged. An infinite activity becomes 0, while 300 becomes 127.
  p.activity = result.Clamp("activity", result.Finite("activity", r.F32(164), 0.0f), 0.0f, 127.0f);
  r.Bytes(168, p.reserved168, sizeof p.reserved168);

  out = p;
  return result;
}
