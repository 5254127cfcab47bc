// Field-by-field conversion of a ZoneRecord and its big-endian image. One list of fields serves
// both directions, so the reader and the writer cannot disagree about an offset.
#include "data/codecs/ZoneCodec.h"

#include <cstring>
#include <type_traits>

#include "data/codecs/RecordVisitor.h"
#include "data/records/ZoneDefaults.h"

namespace {

// Directly after dynLevel, which takes the 4 bytes at 712.
constexpr size_t kDynSlotsOffset = 716;

// Every field of the record at its offset in the image.
template <typename Io, typename Zone>
void VisitZone(Io& io, Zone& z) {
  // The writer passes a const record and the reader a plain one; both pass once const is removed,
  // and a different type stops the build.
  static_assert(std::is_same_v<std::remove_const_t<Zone>, ZoneRecord>);
  auto& p = z.play;
  // Offsets are plain numbers and do not come from the struct's layout, so members can be
  // reordered in memory without changing the image. A changed width or number here does change it.
  io.I32(0, z.index);
  io.I32(4, z.filterPanelShown);
  io.Bytes(8, z.name);

  // From here to offset 391 the fields belong to `z.play`; those before and after belong to the
  // zone itself.
  io.I32(24, p.id);
  io.I32(28, p.type);
  io.I32(32, p.isProtected);
  io.I32(36, p.jumpToStart);
  io.I32(40, p.playPosition);
  io.I32(44, p.direction);
  io.I32(48, p.endMode);
  io.I32(52, p.noControl);
  io.I32(56, p.continueControllers);
  io.I32(60, p.filterType);
  io.F32(64, p.filterFrequency);
  io.F32(68, p.filterQ);
  io.F32(72, p.filterFrequencyDepth);
  io.F32(76, p.filterQDepth);
  io.I32(80, p.inputChannels);
  io.Bytes(84, p.reserved84);
  // A pointer keeps its 4 bytes in the image so that later offsets hold, but its value does not
  // survive: the writer puts 0 and the reader sets null. This goes for each Pointer line below.
  io.Pointer(92, p.waveMixCurve);
  io.I32(96, p.soundingVoices);
  io.I32(100, p.voiceLimit);
  io.F32(104, p.level);
  io.F32(108, p.waveMix);
  io.I32(112, p.startOffset);
  io.I32(116, p.gateOff);
  io.Bytes(120, p.reserved120);
  io.F32(124, p.panLeft);
  io.F32(128, p.panRightPrevious);
  io.F32(132, p.panRight);
  io.I32(136, p.outputBus);
  io.I32(140, p.inputPair);
  io.I32(144, p.dynamicLength);
  io.I32(148, p.linkedZone);
  io.Bytes(152, p.reserved152);
  io.I32(172, p.tableWriteLength);
  io.I32(176, p.tableWriteSelect);
  io.I32(180, p.tableWriteIndex);
  io.F32(184, p.tableWriteValue);
  io.I32(188, p.startCopy);
  io.I32(192, p.start);
  io.I32(196, p.end);
  io.I32(200, p.length);
  io.I32(204, p.range);
  io.I32(208, p.absoluteStart);
  io.I32(212, p.relativeStart);
  io.I32(216, p.previousStart);
  io.I32(220, p.baseLength);
  io.I32(224, p.overdub);
  io.F32(228, p.inputLevel);
  io.F32(232, p.feedback);
  io.F32(236, p.overdrive);
  io.F32(240, p.erase);
  // The only 16-bit field in the list; the two reserved bytes after it bring autoSave to 248, a
  // multiple of 4 again.
  io.I16(244, p.gateOn);
  io.Bytes(246, p.reserved246);
  io.I32(248, p.autoSave);
  io.Pointer(252, p.waveTableA);
  io.Pointer(256, p.waveTableB);
  io.Bytes(260, p.reserved260);
  io.Pointer(264, p.relativeStartCurve);
  io.Pointer(268, p.lengthCurve);
  io.Pointer(272, p.absoluteStartCurve);
  io.Pointer(276, p.inputLevelCurve);
  io.Pointer(280, p.feedbackCurve);
  io.Pointer(284, p.overdriveCurve);
  io.Pointer(288, p.thresholdCurve);
  io.Pointer(292, p.fuzzCurve);
  io.Pointer(296, p.velocityCurve);
  io.Pointer(300, p.patternSelectCurve);
  io.Pointer(304, p.spiralCurve);
  io.Pointer(308, p.envelopeSelectCurve);
  io.Pointer(312, p.resonanceCurve);
  io.Pointer(316, p.resonanceDepthCurve);
  io.Pointer(320, p.panCurve);
  io.Pointer(324, p.tuningCurve);
  io.Pointer(328, p.levelCurve);
  io.Pointer(332, p.scrubCurve);
  io.Pointer(336, p.filterFrequencyCurve);
  io.Pointer(340, p.filterQCurve);
  // Both pattern pointers are lost in a round trip, while patternNumber just after them is kept.
  io.Pointer(344, p.pattern);
  io.Pointer(348, p.patternElements);
  io.I32(352, p.patternNumber);
  io.I32(356, p.spiral);
  io.F32(360, p.fuzz);
  io.F32(364, p.resonance);
  io.F32(368, p.resonanceDepth);
  io.F32(372, p.levelPrevious);
  io.F32(376, p.panLeftPrevious);
  io.I32(380, p.playMode);
  io.F32(384, p.pitchRatio);
  io.I32(388, p.scrub);

  // Each envelope is a pointer with an index behind it, and only the index comes back from a file.
  io.Pointer(392, z.ampEnvelope);
  io.I32(396, z.ampEnvelopeIndex);
  io.Pointer(400, z.frequencyEnvelope);
  io.I32(404, z.frequencyEnvelopeIndex);
  io.Pointer(408, z.qEnvelope);
  io.I32(412, z.qEnvelopeIndex);
  io.Pointer(416, z.waveEnvelope);
  io.I32(420, z.waveEnvelopeIndex);
  io.I32(424, z.startUnits);
  io.I32(428, z.startRemainder);
  io.I32(432, z.lengthUnits);
  io.I32(436, z.lengthRemainder);
  io.I32(440, z.rangeUnits);
  io.I32(444, z.rangeRemainder);
  io.I32(448, z.transpose);
  io.I32(452, z.fineTune);
  io.I32(456, z.spiralSetting);
  io.I32(460, z.playModeSetting);
  io.I32(464, z.inputLevelSetting);
  io.I32(468, z.levelSetting);
  io.I32(472, z.feedbackSetting);
  io.I32(476, z.overdriveSetting);
  io.I32(480, z.gateOnSetting);
  io.I32(484, z.copySource);
  io.I32(488, z.fuzzSetting);
  io.I32(492, z.panSetting);
  io.I32(496, z.resonanceSetting);
  io.I32(500, z.depthSetting);
  io.I32(504, z.waveTableANumber);
  io.I32(508, z.waveTableBNumber);
  io.I32(512, z.waveEnvelopeNumber);
  io.Bytes(516, z.reserved516);
  io.I32(524, z.waveMixTable);
  io.I32(528, z.patternSetting);
  io.Bytes(532, z.reserved532);
  io.I32(536, z.copyOffsetUnits);
  io.I32(540, z.copyOffsetRemainder);
  io.I32(544, z.copyLengthUnits);
  io.I32(548, z.copyLengthRemainder);
  io.Bytes(552, z.loadFileName);
  io.I32(584, z.recordingBase);
  io.I32(588, z.relativeStartTable);
  io.I32(592, z.lengthTable);
  io.I32(596, z.absoluteStartTable);
  io.I32(600, z.inputLevelTable);
  io.I32(604, z.feedbackTable);
  io.I32(608, z.overdriveTable);
  io.I32(612, z.thresholdTable);
  io.I32(616, z.patternSelectTable);
  io.I32(620, z.spiralTable);
  io.I32(624, z.fuzzTable);
  io.I32(628, z.resonanceTable);
  io.I32(632, z.resonanceDepthTable);
  io.I32(636, z.panTable);
  io.I32(640, z.tuningTable);
  io.I32(644, z.levelTable);
  io.I32(648, z.loadFileDataFork);
  io.I32(652, z.noControlSetting);
  io.I32(656, z.ampEnvelopeNumber);
  io.I32(660, z.envelopeSelectTable);
  io.I32(664, z.envelopeSelect);
  io.I32(668, z.scrubSetting);
  io.I32(672, z.scrubTable);
  io.I32(676, z.usedInPreset);
  io.I32(680, z.velocityTable);
  io.Pointer(684, z.loadFile);
  io.I32(688, z.loadFileNumber);
  io.I32(692, z.dynMode);
  io.I32(696, z.dynListen);
  io.I32(700, z.dynOffset);
  io.I32(704, z.dynOnlyOne);
  io.I32(708, z.dynMerge);
  io.I32(712, z.dynLevel);
  for (int i = 0; i < kDynSlotCount; ++i) {
    auto& slot = z.dynSlots[i];
    const size_t at = kDynSlotsOffset + kDynSlotImageSize * i;
    // Unlike Pointer, Marker keeps one fact: whether a file was there. Reading sets `file` to null
    // and `filePresent` from the token; writing puts the token when either is set. A zone that is
    // read and written again before its files are linked therefore keeps its markers. Slot 0 has
    // its marker at 716 and its number at 720.
    io.Marker(at, slot.file, slot.filePresent);
    io.I32(at + 4, slot.fileNumber);
  }
  // Starts where the last slot ends and must stop by 972. Raising kDynSlotCount moves this start,
  // so the reserved block has to shrink by the same number of bytes.
  io.Bytes(kDynSlotsOffset + kDynSlotImageSize * kDynSlotCount, z.dynReservedSlots);
  io.I32(972, z.dynSlotsUsed);
  io.I32(976, z.continueSetting);
  io.I32(980, z.filterFrequencyIndex);
  io.I32(984, z.frequencyEnvelopeNumber);
  io.I32(988, z.filterQIndex);
  io.I32(992, z.qEnvelopeNumber);
  io.I32(996, z.filterFrequencyTable);
  io.I32(1000, z.filterQTable);
  io.I32(1004, z.filterFrequencyDepthSetting);
  io.I32(1008, z.filterQDepthSetting);
  io.I32(1012, z.inputChannelsSetting);
  io.I32(1016, z.gateOffSetting);
  io.I32(1020, z.reservedTableNumber);
  io.I32(1024, z.playStereoFile);
  io.I32(1028, z.loadOption);
  io.I32(1032, z.outputSetting);
  io.I32(1036, z.inputSetting);
  io.I32(1040, z.colour);
  io.Bytes(1044, z.reserved1044);
}

// Type 4 lies between the bounds yet is refused by name, so a plain range check would not do. It
// becomes kZonePlay and is noted, the same as a type below or above the range.
int32_t ZoneType(DecodeResult& result, int32_t type) {
  if (type < kZonePlay || type > kZoneLSes || type == 4) {
    result.NoteClamp("type");
    return kZonePlay;
  }
  return type;
}

// Enumerations and indexes the engine and editors use without further checks.
void MendRanges(ZoneRecord& z, DecodeResult& r) {
  // Choices fall back to 0, while positions on a scale go to the nearest end: filterType 9 becomes
  // 0, but filterFrequencyIndex 120 becomes 99 and -5 becomes 0.
  auto& p = z.play;
  p.type = ZoneType(r, p.type);
  // The play copy and the zone's own setting are stored apart, so each is checked and noted under
  // its own name; mending one does not bring the other into line.
  p.playMode = r.InRangeOr("playMode", p.playMode, 0, kLastPlayMode, 0);
  z.playModeSetting = r.InRangeOr("playModeSetting", z.playModeSetting, 0, kLastPlayMode, 0);
  p.filterType = r.InRangeOr("filterType", p.filterType, 0, 4, 0);
  p.outputBus = r.InRangeOr("outputBus", p.outputBus, 0, 3, 0);
  p.inputPair = r.InRangeOr("inputPair", p.inputPair, 0, 3, 0);
  z.outputSetting = r.InRangeOr("outputSetting", z.outputSetting, 0, 3, 0);
  z.inputSetting = r.InRangeOr("inputSetting", z.inputSetting, 0, 3, 0);
  z.filterFrequencyIndex = r.Clamp("filterFrequencyIndex", z.filterFrequencyIndex, 0, 99);
  z.filterQIndex = r.Clamp("filterQIndex", z.filterQIndex, 0, 99);
  // This is a count and not an index, so kDynSlotCount itself is allowed.
  z.dynSlotsUsed = r.Clamp("dynSlotsUsed", z.dynSlotsUsed, 0, kDynSlotCount);
}

// Replaces a NaN or infinity with the same field of `fresh`. Finite values pass whatever their
// size, since no range is checked here. The list matches the F32 fields of VisitZone, so a float
// added there needs a line here too, or a NaN from a file would get through.
void MendFloats(VoiceZoneCopy& p, const VoiceZoneCopy& fresh, DecodeResult& r) {
// One argument supplies the name noted, the field mended and the field its default comes from, so
// the three cannot drift apart.
#define VORN_FINITE(field) p.field = r.Finite(#field, p.field, fresh.field)
  VORN_FINITE(filterFrequency);
  VORN_FINITE(filterQ);
  VORN_FINITE(filterFrequencyDepth);
  VORN_FINITE(filterQDepth);
  VORN_FINITE(level);
  VORN_FINITE(waveMix);
  VORN_FINITE(panLeft);
  VORN_FINITE(panRightPrevious);
  VORN_FINITE(panRight);
  VORN_FINITE(tableWriteValue);
  VORN_FINITE(inputLevel);
  VORN_FINITE(feedback);
  VORN_FINITE(overdrive);
  VORN_FINITE(erase);
  VORN_FINITE(fuzz);
  VORN_FINITE(resonance);
  VORN_FINITE(resonanceDepth);
  VORN_FINITE(levelPrevious);
  VORN_FINITE(panLeftPrevious);
  VORN_FINITE(pitchRatio);
#undef VORN_FINITE
}

}  // namespace

void EncodeZoneRecord(const ZoneRecord& zone, std::span<uint8_t, kZoneRecordSize> out) {
  // Needed before the visit, so that bytes no field covers are 0. It clears exactly the zone's
  // part when the span lies inside a larger image, as it does for a view memory.
  std::memset(out.data(), 0, out.size());
  ImageWriter writer{ByteWriter(out)};
  VisitZone(writer, zone);
}

// Only a short image is refused; damaged values are mended and noted, and the result still counts
// as a decode. Bytes past the record's size are ignored.
DecodeResult DecodeZoneRecord(std::span<const uint8_t> image, ZoneRecord& out) {
  if (image.size() < kZoneRecordSize) return ShortImage();
  DecodeResult result;
  ZoneRecord scratch{};
  ImageReader reader{ByteReader(image.first(kZoneRecordSize))};
  VisitZone(reader, scratch);

  // A second zone with new-record values, filled only to supply MendFloats with defaults; nothing
  // else of it reaches `out`.
  ZoneRecord fresh;
  FillNewZoneValues(fresh, 0);
  // Mending has to follow the visit, because the reader stores fields unchecked, and come before
  // the copy, so that callers never see an unmended zone.
  MendRanges(scratch, result);
  MendFloats(scratch.play, fresh.play, result);
  // Overwrites the whole zone: pointers `out` held before the call become null and are not
  // released here.
  out = scratch;
  return result;
}
