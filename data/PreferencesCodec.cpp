// Field-by-field conversion of the PreferencesRecord and its file image.
#include "data/PreferencesCodec.h"

#include <algorithm>
#include <utility>

#include "data/ByteCodec.h"
#include "data/FileSpecImage.h"

namespace {

// Converts the preferences between the record in memory and a file image with fixed byte offsets,
// so the layout does not depend on how the compiler arranges the struct. Encoding writes the
// values as they are; decoding limits selected fields to their ranges and notes in the
// DecodeResult which ones it had to change. The offsets appear once in each direction and must be
// changed together. Small helpers handle the groups that occur more than once: followers,
// trackers, file locations, device UIDs and pair lists.
constexpr size_t kWindowPlacementSize = 10;

// Writes four 32-bit words, 16 bytes in all: follower1 at 0x1F0 has its controller at 0x1FC and
// ends at 0x200, where the unused bytes begin.
void EncodeFollower(ByteWriter& w, size_t at, const FollowerPreferences& f) {
  w.I32(at, f.channel);
  w.I32(at + 4, f.note);
  w.I32(at + 8, f.threshold);
  w.I32(at + 12, f.controller);
}

// Also 16 bytes, so tracker1 at 0x228 ends exactly where tracker2 starts, at 0x238.
void EncodeTracker(ByteWriter& w, size_t at, const TrackerPreferences& t) {
  w.I32(at, t.channel);
  w.I32(at + 4, t.output);
  w.I32(at + 8, t.lowestHz);
  w.I32(at + 12, t.highestHz);
}

void EncodeFileLocation(ByteWriter& w, size_t at, const FileSpec& file) {
  // first<> turns the run-time sized piece into the fixed-size span that EncodeFileSpecImage is
  // given.
  EncodeFileSpecImage(file, w.Sub(at, kFileSpecImageSize).first<kFileSpecImageSize>());
}

// Reads the words in the order EncodeFollower writes them. The caller passes the field names so
// that a change is reported against the right follower.
FollowerPreferences DecodeFollower(const ByteReader& r, size_t at, DecodeResult& result,
                                   const char* channel, const char* note,
                                   const char* threshold, const char* controller) {
  FollowerPreferences f;
  f.channel = result.Clamp(channel, r.I32(at), 0, 16);
  f.note = result.Clamp(note, r.I32(at + 4), 0, 127);
  f.threshold = result.Clamp(threshold, r.I32(at + 8), 0, 127);
  f.controller = result.Clamp(controller, r.I32(at + 12), 0, 127);
  return f;
}

TrackerPreferences DecodeTracker(const ByteReader& r, size_t at, DecodeResult& result,
                                 const char* channel, const char* output, const char* range) {
  TrackerPreferences t;
  t.channel = result.Clamp(channel, r.I32(at), 0, 16);
  t.output = result.Clamp(output, r.I32(at + 4), 0, 132);
  t.lowestHz = r.I32(at + 8);
  t.highestHz = r.I32(at + 12);
  // A negative bound becomes 0, the value for its default. The range is noted once here even when
  // both bounds are negative.
  if (t.lowestHz < 0 || t.highestHz < 0) {
    result.NoteClamp(range);
    t.lowestHz = std::max(t.lowestHz, 0);
    t.highestHz = std::max(t.highestHz, 0);
  }
  // 0 stands for the default of each bound, so only two set bounds can be out of order.
  if (t.lowestHz != 0 && t.highestHz != 0 && t.lowestHz > t.highestHz) {
    result.NoteClamp(range);
    // Reversed bounds are exchanged rather than dropped: 880 and 110 become 110 and 880. A pair
    // such as -5 and 400 has already become 0 and 400 and is left alone.
    std::swap(t.lowestHz, t.highestHz);
  }
  return t;
}

void DecodeUid(const ByteReader& r, size_t at, char (&uid)[kDeviceUidBytes],
               DecodeResult& result, const char* field) {
  r.Bytes(at, uid, kDeviceUidBytes);
  // A UID that fills its whole field has no terminator. Its last character is given up for a NUL,
  // so that the array can be read as a C string.
  if (uid[kDeviceUidBytes - 1] != '\0') {
    result.NoteClamp(field);
    uid[kDeviceUidBytes - 1] = '\0';
  }
}

void DecodePairs(const ByteReader& r, size_t at, uint8_t (&pairs)[kBusPairs],
                 DecodeResult& result, const char* field) {
  // The upper bound is kBusPairs itself, not one less, so an entry can take kBusPairs + 1
  // different values.
  for (int i = 0; i < kBusPairs; ++i)
    pairs[i] = result.Clamp<uint8_t>(field, r.U8(at + i), 0, kBusPairs);
}

}  // namespace

void EncodePreferencesRecord(const PreferencesRecord& p,
                             std::span<uint8_t, kPreferencesRecordSize> out) {
  // Clears the image first so that bytes no field covers have a fixed value, such as 0x214 to
  // 0x215, 0xD18 to 0xD1B and 0xD64 to 0xD87.
  std::fill(out.begin(), out.end(), uint8_t{0});
  ByteWriter w(out);
  w.I32(0x000, p.magic);
  for (int i = 0; i < kWindowCount; ++i) {
    // A placement takes 10 bytes, four 16-bit values and two single bytes, without padding. Window
    // 3 therefore starts at 0x004 + 30 = 0x022.
    const size_t at = 0x004 + i * kWindowPlacementSize;
    w.I16(at, p.windows[i].top);
    w.I16(at + 2, p.windows[i].left);
    w.I16(at + 4, p.windows[i].height);
    w.I16(at + 6, p.windows[i].width);
    w.U8(at + 8, p.windows[i].zRank);
    w.U8(at + 9, p.windows[i].open);
  }
  EncodeFileLocation(w, 0x0E0, p.spareFileA);
  EncodeFileLocation(w, 0x126, p.librarySlot9File);
  EncodeFileLocation(w, 0x16C, p.spareFileB);
  // The unused fields are copied in both directions, so what a file held there survives loading
  // and saving.
  w.Bytes(0x1B2, p.unused1B2, sizeof p.unused1B2);
  w.I32(0x1B4, p.outputBufferMs);
  w.I32(0x1B8, p.sampleBufferMs);
  w.I32(0x1BC, p.busMs);
  w.I32(0x1C0, p.windowsFollowLayer);
  w.I32(0x1C4, p.releaseOnPresetChange);
  w.I32(0x1C8, p.writeRecordings);
  w.I16(0x1CC, p.midiSourceIndex);
  w.I16(0x1CE, p.pitchRangeMinusOne);
  w.Bytes(0x1D0, p.unused1D0, sizeof p.unused1D0);
  w.I32(0x1D4, p.controlChannel);
  w.I32(0x1D8, p.saveOutputController);
  w.I32(0x1DC, p.saturateController);
  w.F32(0x1E0, p.saturationDrive);
  w.I32(0x1E4, p.voiceLimit);
  w.I32(0x1E8, p.showLengthInKSamples);
  w.I32(0x1EC, p.inputGain);
  EncodeFollower(w, 0x1F0, p.follower1);
  w.Bytes(0x200, p.unused200, sizeof p.unused200);
  w.I32(0x20C, p.tableEditorMode);
  w.I16(0x210, p.midiDestinationIndex);
  w.I16(0x212, p.midiThru);
  w.Bytes(0x216, p.unused216, sizeof p.unused216);
  EncodeFollower(w, 0x218, p.follower2);
  EncodeTracker(w, 0x228, p.tracker1);
  EncodeTracker(w, 0x238, p.tracker2);
  w.I32(0x248, p.voiceLimitController);
  w.I32(0x24C, p.slidersFollowMidi);
  w.I32(0x250, p.positionControlSteps);
  w.I32(0x254, p.clearBufferController);
  w.Bytes(0x258, p.unused258, sizeof p.unused258);
  // Consecutive 32-bit words, so word 1 lies at 0x260 and word 6 at 0x274.
  for (int i = 0; i < kRemoteControlWords; ++i) w.I32(0x25C + 4 * i, p.remoteControl[i]);
  w.I32(0x280, p.smallControllerNames);
  w.Bytes(0x284, p.inputDeviceUid, kDeviceUidBytes);
  w.Bytes(0x384, p.outputDeviceUid, kDeviceUidBytes);
  w.I32(0x484, p.inputBufferSize);
  w.I32(0x488, p.outputBufferSize);
  w.Bytes(0x48C, p.unused48C, sizeof p.unused48C);
  w.I32(0xCF0, p.saveSampleBufferWithSetup);
  w.I32(0xCF4, p.follower1On);
  w.I32(0xCF8, p.follower2On);
  w.I32(0xCFC, p.tracker1On);
  w.I32(0xD00, p.tracker2On);
  w.Bytes(0xD04, p.inputPairs, kBusPairs);
  w.Bytes(0xD08, p.unusedD08, sizeof p.unusedD08);
  w.Bytes(0xD0C, p.outputPairs, kBusPairs);
  w.Bytes(0xD10, p.unusedD10, sizeof p.unusedD10);
  w.I16(0xD14, p.inputDevicePairs);
  w.I16(0xD16, p.outputDevicePairs);
  w.Bytes(0xD1C, p.unusedD1C, sizeof p.unusedD1C);
  w.I32(0xD5C, p.recordingCounter);
  w.I32(0xD60, p.crossfadeFrames);
  w.I32(0xD88, p.toolbarShown);
  w.I32(0xD8C, p.toolbarLeft);
  w.I32(0xD90, p.toolbarTop);
  w.I32(0xD94, p.mouseControlChannel);
  w.I32(0xD98, p.overloadProtectionOff);
  w.I32(0xD9C, p.followerInputPair);
  w.Bytes(0xDA0, p.unusedDA0, sizeof p.unusedDA0);
}

DecodeResult DecodePreferencesRecord(std::span<const uint8_t> image, PreferencesRecord& out) {
  // Only a short image is refused, and `out` is then left untouched. In a longer one the bytes
  // past the record are ignored.
  if (image.size() < kPreferencesRecordSize) return ShortImage();
  ByteReader r(image.first(kPreferencesRecordSize));
  DecodeResult result;
  // Decoding fills this zeroed local record, and `out` is assigned only at the end, so the caller
  // never sees a half-read one.
  PreferencesRecord p{};
  p.magic = r.I32(0x000);
  for (int i = 0; i < kWindowCount; ++i) {
    const size_t at = 0x004 + i * kWindowPlacementSize;
    p.windows[i] = WindowPlacement{r.I16(at), r.I16(at + 2), r.I16(at + 4), r.I16(at + 6),
                                   r.U8(at + 8), r.U8(at + 9)};
  }
  // The pairs hold pointers to the members, so the loop decodes straight into p although the list
  // itself is temporary.
  for (auto [at, file] : {std::pair{size_t{0x0E0}, &p.spareFileA},
                          std::pair{size_t{0x126}, &p.librarySlot9File},
                          std::pair{size_t{0x16C}, &p.spareFileB}}) {
    const DecodeResult fileResult = DecodeFileSpecImage(r.Sub(at, kFileSpecImageSize), *file);
    // Whatever was changed inside a file location is reported under this one name, whichever of
    // the three it was.
    if (fileResult.anyClamped()) result.NoteClamp("fileSpecification");
  }
  r.Bytes(0x1B2, p.unused1B2, sizeof p.unused1B2);
  // Fields read without Clamp, like these, reach the record exactly as stored; code that uses them
  // cannot rely on a range.
  p.outputBufferMs = r.I32(0x1B4);
  p.sampleBufferMs = r.I32(0x1B8);
  p.busMs = r.I32(0x1BC);
  p.windowsFollowLayer = r.I32(0x1C0);
  p.releaseOnPresetChange = r.I32(0x1C4);
  p.writeRecordings = r.I32(0x1C8);
  p.midiSourceIndex = r.I16(0x1CC);
  // The type is spelled out because the bounds are int literals while the field has 16 bits.
  p.pitchRangeMinusOne = result.Clamp<int16_t>("pitchRange", r.I16(0x1CE), 0, 59);
  r.Bytes(0x1D0, p.unused1D0, sizeof p.unused1D0);
  // This channel runs from 0 to 15, whereas those of the followers and trackers run from 0 to 16.
  p.controlChannel = result.Clamp("controlChannel", r.I32(0x1D4), 0, 15);
  p.saveOutputController = result.Clamp("saveOutputController", r.I32(0x1D8), 0, 127);
  p.saturateController = result.Clamp("saturateController", r.I32(0x1DC), 0, 127);
  // A range check alone would not catch a NaN, as its comparisons are false; 0 is given as the
  // replacement.
  p.saturationDrive = result.Finite("saturationDrive", r.F32(0x1E0), 0.0f);
  p.voiceLimit = r.I32(0x1E4);
  p.showLengthInKSamples = r.I32(0x1E8);
  p.inputGain = r.I32(0x1EC);
  p.follower1 = DecodeFollower(r, 0x1F0, result, "follower1.channel", "follower1.note",
                               "follower1.threshold", "follower1.controller");
  r.Bytes(0x200, p.unused200, sizeof p.unused200);
  p.tableEditorMode = r.I32(0x20C);
  p.midiDestinationIndex = r.I16(0x210);
  p.midiThru = r.I16(0x212);
  r.Bytes(0x216, p.unused216, sizeof p.unused216);
  p.follower2 = DecodeFollower(r, 0x218, result, "follower2.channel", "follower2.note",
                               "follower2.threshold", "follower2.controller");
  p.tracker1 = DecodeTracker(r, 0x228, result, "tracker1.channel", "tracker1.output",
                             "tracker1.range");
  p.tracker2 = DecodeTracker(r, 0x238, result, "tracker2.channel", "tracker2.output",
                             "tracker2.range");
  // Here and for clearBufferController 128 is accepted too, one more than for the other controller
  // fields.
  p.voiceLimitController = result.Clamp("voiceLimitController", r.I32(0x248), 0, 128);
  p.slidersFollowMidi = r.I32(0x24C);
  p.positionControlSteps = r.I32(0x250);
  // Only the top is limited: 250 becomes 100, while zero and negative values stay as read.
  if (p.positionControlSteps > 100) {
    result.NoteClamp("positionControlSteps");
    p.positionControlSteps = 100;
  }
  p.clearBufferController = result.Clamp("clearBufferController", r.I32(0x254), 0, 128);
  r.Bytes(0x258, p.unused258, sizeof p.unused258);
  for (int i = 0; i < kRemoteControlWords; ++i) p.remoteControl[i] = r.I32(0x25C + 4 * i);
  // All words are read raw first and then limited by position: word 0 is a channel, words 1 to 6
  // go up to 127, and later ones keep what was read.
  p.remoteControl[0] = result.Clamp("remoteControl.channel", p.remoteControl[0], 0, 15);
  for (int i = 1; i <= 6; ++i)
    p.remoteControl[i] = result.Clamp("remoteControl", p.remoteControl[i], 0, 127);
  p.smallControllerNames = r.I32(0x280);
  DecodeUid(r, 0x284, p.inputDeviceUid, result, "inputDeviceUid");
  DecodeUid(r, 0x384, p.outputDeviceUid, result, "outputDeviceUid");
  p.inputBufferSize = r.I32(0x484);
  p.outputBufferSize = r.I32(0x488);
  r.Bytes(0x48C, p.unused48C, sizeof p.unused48C);
  p.saveSampleBufferWithSetup = r.I32(0xCF0);
  p.follower1On = r.I32(0xCF4);
  p.follower2On = r.I32(0xCF8);
  p.tracker1On = r.I32(0xCFC);
  p.tracker2On = r.I32(0xD00);
  DecodePairs(r, 0xD04, p.inputPairs, result, "inputPairs");
  r.Bytes(0xD08, p.unusedD08, sizeof p.unusedD08);
  DecodePairs(r, 0xD0C, p.outputPairs, result, "outputPairs");
  r.Bytes(0xD10, p.unusedD10, sizeof p.unusedD10);
  p.inputDevicePairs = r.I16(0xD14);
  p.outputDevicePairs = r.I16(0xD16);
  r.Bytes(0xD1C, p.unusedD1C, sizeof p.unusedD1C);
  // Three digits at most: a stored 1000 is brought back to 999, and a negative count to 0.
  p.recordingCounter = result.Clamp("recordingCounter", r.I32(0xD5C), 0, 999);
  p.crossfadeFrames = r.I32(0xD60);
  p.toolbarShown = r.I32(0xD88);
  p.toolbarLeft = r.I32(0xD8C);
  p.toolbarTop = r.I32(0xD90);
  p.mouseControlChannel = result.Clamp("mouseControlChannel", r.I32(0xD94), 0, 16);
  p.overloadProtectionOff = r.I32(0xD98);
  // Both ends are allowed, as for the entries of the pair lists.
  p.followerInputPair = result.Clamp("followerInputPair", r.I32(0xD9C), 0, kBusPairs);
  r.Bytes(0xDA0, p.unusedDA0, sizeof p.unusedDA0);
  out = p;
  return result;
}
