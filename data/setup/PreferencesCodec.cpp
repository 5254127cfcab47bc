// Field-by-field conversion of the PreferencesRecord and its file image.
#include "data/setup/PreferencesCodec.h"

#include <algorithm>
#include <array>
#include <utility>

#include "data/codecs/ByteCodec.h"
#include "data/codecs/RecordVisitor.h"
#include "data/files/FileSpecImage.h"

namespace {

// Converts the preferences record to and from a fixed 3616-byte image field by field, so the
// compiler's layout and padding do not reach the file. One visit function holds the offsets for
// both directions: encoding gives it a writer and a const record, decoding a reader and an empty
// record. The three file locations pass through their own codec beside that visit. Decoding then
// mends values out of range, notes them in its result and hands the record over last; encoding
// writes values as they stand.
constexpr size_t kWindowPlacementSize = 10;

// The three file locations are images of their own, converted by their codec.
constexpr size_t kFileLocationOffsets[3] = {0x0E0, 0x126, 0x16C};

// Matches kFileLocationOffsets index by index, so both orders must change together. Prefs is
// deduced const when encoding and non-const when decoding, which makes the pointers read-only or
// writable; they point into p and must not outlive it.
template <typename Prefs>
auto FileLocations(Prefs& p) {
  return std::array{&p.spareFileA, &p.librarySlot9File, &p.spareFileB};
}

// Covers 16 bytes: the follower at 0x218 ends where the first tracker starts, at 0x228.
template <typename Io, typename Follower>
void VisitFollower(Io& io, size_t at, Follower& f) {
  io.I32(at, f.channel);
  io.I32(at + 4, f.note);
  io.I32(at + 8, f.threshold);
  io.I32(at + 12, f.controller);
}

template <typename Io, typename Tracker>
void VisitTracker(Io& io, size_t at, Tracker& t) {
  io.I32(at, t.channel);
  io.I32(at + 4, t.output);
  io.I32(at + 8, t.lowestHz);
  io.I32(at + 12, t.highestHz);
}

// Every field of the record but the file locations, at its offset in the image.
template <typename Io, typename Prefs>
void VisitPreferences(Io& io, Prefs& p) {
  io.I32(0x000, p.magic);
  for (int i = 0; i < kWindowCount; ++i) {
    // Window 21 starts at 4 + 21 × 10 = 214 and ends at 224 = 0x0E0, where the first file location
    // begins. A larger window count or entry would overlap it.
    const size_t at = 0x004 + i * kWindowPlacementSize;
    io.I16(at, p.windows[i].top);
    io.I16(at + 2, p.windows[i].left);
    io.I16(at + 4, p.windows[i].height);
    io.I16(at + 6, p.windows[i].width);
    io.U8(at + 8, p.windows[i].zRank);
    io.U8(at + 9, p.windows[i].open);
  }
  // The visit resumes here because the file locations, 70 bytes apart, fill 0x0E0 to 0x1B1.
  io.Bytes(0x1B2, p.unused1B2);
  io.I32(0x1B4, p.outputBufferMs);
  io.I32(0x1B8, p.sampleBufferMs);
  io.I32(0x1BC, p.busMs);
  io.I32(0x1C0, p.windowsFollowLayer);
  io.I32(0x1C4, p.releaseOnPresetChange);
  io.I32(0x1C8, p.writeRecordings);
  io.I16(0x1CC, p.midiSourceIndex);
  io.I16(0x1CE, p.pitchRangeMinusOne);
  io.Bytes(0x1D0, p.unused1D0);
  io.I32(0x1D4, p.controlChannel);
  io.I32(0x1D8, p.saveOutputController);
  io.I32(0x1DC, p.saturateController);
  io.F32(0x1E0, p.saturationDrive);
  io.I32(0x1E4, p.voiceLimit);
  io.I32(0x1E8, p.showLengthInKSamples);
  io.I32(0x1EC, p.inputGain);
  VisitFollower(io, 0x1F0, p.follower1);
  io.Bytes(0x200, p.unused200);
  io.I32(0x20C, p.tableEditorMode);
  io.I16(0x210, p.midiDestinationIndex);
  io.I16(0x212, p.midiThru);
  // The word at 0x214 has no field: decoding drops it, and encoding leaves the zero from its
  // initial fill.
  io.Bytes(0x216, p.unused216);
  VisitFollower(io, 0x218, p.follower2);
  VisitTracker(io, 0x228, p.tracker1);
  VisitTracker(io, 0x238, p.tracker2);
  io.I32(0x248, p.voiceLimitController);
  io.I32(0x24C, p.slidersFollowMidi);
  io.I32(0x250, p.positionControlSteps);
  io.I32(0x254, p.clearBufferController);
  io.Bytes(0x258, p.unused258);
  for (int i = 0; i < kRemoteControlWords; ++i) io.I32(0x25C + 4 * i, p.remoteControl[i]);
  io.I32(0x280, p.smallControllerNames);
  io.Bytes(0x284, p.inputDeviceUid);
  io.Bytes(0x384, p.outputDeviceUid);
  io.I32(0x484, p.inputBufferSize);
  io.I32(0x488, p.outputBufferSize);
  // Carried through the record, so these 2148 bytes survive a decode followed by an encode.
  io.Bytes(0x48C, p.unused48C);
  io.I32(0xCF0, p.saveSampleBufferWithSetup);
  io.I32(0xCF4, p.follower1On);
  io.I32(0xCF8, p.follower2On);
  io.I32(0xCFC, p.tracker1On);
  io.I32(0xD00, p.tracker2On);
  io.Bytes(0xD04, p.inputPairs);
  io.Bytes(0xD08, p.unusedD08);
  io.Bytes(0xD0C, p.outputPairs);
  io.Bytes(0xD10, p.unusedD10);
  io.I16(0xD14, p.inputDevicePairs);
  io.I16(0xD16, p.outputDevicePairs);
  io.Bytes(0xD1C, p.unusedD1C);
  io.I32(0xD5C, p.recordingCounter);
  io.I32(0xD60, p.crossfadeFrames);
  io.I32(0xD88, p.toolbarShown);
  io.I32(0xD8C, p.toolbarLeft);
  io.I32(0xD90, p.toolbarTop);
  io.I32(0xD94, p.mouseControlChannel);
  io.I32(0xD98, p.overloadProtectionOff);
  io.I32(0xD9C, p.followerInputPair);
  // 0xDA0 + 128 = 3616, the end of the image, so nothing can be added after this without a larger
  // size.
  io.Bytes(0xDA0, p.unusedDA0);
}

// The field names come from the caller so that the result can tell the two followers apart.
void MendFollower(FollowerPreferences& f, DecodeResult& result, const char* channel,
                  const char* note, const char* threshold, const char* controller) {
  f.channel = result.Clamp(channel, f.channel, 0, 16);
  f.note = result.Clamp(note, f.note, 0, 127);
  f.threshold = result.Clamp(threshold, f.threshold, 0, 127);
  f.controller = result.Clamp(controller, f.controller, 0, 127);
}

void MendTracker(TrackerPreferences& t, DecodeResult& result, const char* channel,
                 const char* output, const char* range) {
  t.channel = result.Clamp(channel, t.channel, 0, 16);
  t.output = result.Clamp(output, t.output, 0, 132);
  // A bound mended to 0 also skips the order check below, so the range is noted at most once per
  // tracker: -5 and 300 become 0 and 300.
  if (t.lowestHz < 0 || t.highestHz < 0) {
    result.NoteClamp(range);
    t.lowestHz = std::max(t.lowestHz, 0);
    t.highestHz = std::max(t.highestHz, 0);
  }
  // 0 stands for the default of each bound, so only two set bounds can be out of order.
  if (t.lowestHz != 0 && t.highestHz != 0 && t.lowestHz > t.highestHz) {
    result.NoteClamp(range);
    // Bounds of 800 and 200 become 200 and 800, keeping both stored values.
    std::swap(t.lowestHz, t.highestHz);
  }
}

// Tests only the last byte. An id that fills all 256 bytes loses its final character, and one that
// ends earlier is still noted if the last byte is not zero.
void MendUid(char (&uid)[kDeviceUidBytes], DecodeResult& result, const char* field) {
  if (uid[kDeviceUidBytes - 1] != '\0') {
    result.NoteClamp(field);
    uid[kDeviceUidBytes - 1] = '\0';
  }
}

void MendPairs(uint8_t (&pairs)[kBusPairs], DecodeResult& result, const char* field) {
  // The template argument is spelled out because the limits are int while the pair is a byte. 0
  // stays valid as "none".
  for (uint8_t& pair : pairs) pair = result.Clamp<uint8_t>(field, pair, 0, kBusPairs);
}

// The ranges a read record is held to, each mended field noted by name.
void Mend(PreferencesRecord& p, DecodeResult& result) {
  // Stored as the range minus 1, so 0..59 stands for 1..60 semitones. Fields not named in this
  // function, such as the window places and buffer lengths, stay as read.
  p.pitchRangeMinusOne = result.Clamp<int16_t>("pitchRange", p.pitchRangeMinusOne, 0, 59);
  p.controlChannel = result.Clamp("controlChannel", p.controlChannel, 0, 15);
  p.saveOutputController = result.Clamp("saveOutputController", p.saveOutputController, 0, 127);
  p.saturateController = result.Clamp("saturateController", p.saturateController, 0, 127);
  p.saturationDrive = result.Finite("saturationDrive", p.saturationDrive, 0.0f);
  MendFollower(p.follower1, result, "follower1.channel", "follower1.note",
               "follower1.threshold", "follower1.controller");
  MendFollower(p.follower2, result, "follower2.channel", "follower2.note",
               "follower2.threshold", "follower2.controller");
  MendTracker(p.tracker1, result, "tracker1.channel", "tracker1.output", "tracker1.range");
  MendTracker(p.tracker2, result, "tracker2.channel", "tracker2.output", "tracker2.range");
  p.voiceLimitController = result.Clamp("voiceLimitController", p.voiceLimitController, 0, 128);
  // Only the upper end is limited here; lower values pass unchanged.
  if (p.positionControlSteps > 100) {
    result.NoteClamp("positionControlSteps");
    p.positionControlSteps = 100;
  }
  p.clearBufferController =
      result.Clamp("clearBufferController", p.clearBufferController, 0, 128);
  p.remoteControl[0] = result.Clamp("remoteControl.channel", p.remoteControl[0], 0, 15);
  // Word 0 is the channel and has its own range above; words 7 and 8 are kept as read.
  for (int i = 1; i <= 6; ++i)
    p.remoteControl[i] = result.Clamp("remoteControl", p.remoteControl[i], 0, 127);
  MendUid(p.inputDeviceUid, result, "inputDeviceUid");
  MendUid(p.outputDeviceUid, result, "outputDeviceUid");
  MendPairs(p.inputPairs, result, "inputPairs");
  MendPairs(p.outputPairs, result, "outputPairs");
  p.recordingCounter = result.Clamp("recordingCounter", p.recordingCounter, 0, 999);
  p.mouseControlChannel = result.Clamp("mouseControlChannel", p.mouseControlChannel, 0, 16);
  p.followerInputPair = result.Clamp("followerInputPair", p.followerInputPair, 0, kBusPairs);
}

}  // namespace

void EncodePreferencesRecord(const PreferencesRecord& p,
                             std::span<uint8_t, kPreferencesRecordSize> out) {
  // Needed because the visit skips some offsets, which would otherwise keep whatever the caller's
  // buffer held.
  std::fill(out.begin(), out.end(), uint8_t{0});
  ImageWriter writer{ByteWriter(out)};
  VisitPreferences(writer, p);
  const auto files = FileLocations(p);
  for (int i = 0; i < 3; ++i) {
    // The location codec takes a span of fixed size, hence first<> on the slice.
    EncodeFileSpecImage(*files[i], writer.out.Sub(kFileLocationOffsets[i], kFileSpecImageSize)
                                       .first<kFileSpecImageSize>());
  }
}

DecodeResult DecodePreferencesRecord(std::span<const uint8_t> image, PreferencesRecord& out) {
  // Returns before out is touched. A longer image is accepted, and the bytes past 3616 are
  // ignored.
  if (image.size() < kPreferencesRecordSize) return ShortImage();
  ImageReader reader{ByteReader(image.first(kPreferencesRecordSize))};
  DecodeResult result;
  PreferencesRecord p{};
  VisitPreferences(reader, p);
  // These pointers lead into the local p, so the loop fills the record directly and must run
  // before p is copied out.
  const auto files = FileLocations(p);
  for (int i = 0; i < 3; ++i) {
    const DecodeResult fileResult = DecodeFileSpecImage(
        reader.in.Sub(kFileLocationOffsets[i], kFileSpecImageSize), *files[i]);
    // The three locations share one name, so the result does not tell which was mended.
    if (fileResult.anyClamped()) result.NoteClamp("fileSpecification");
  }
  Mend(p, result);
  // Assigned only after mending, so the caller's record never holds raw values from the image.
  out = p;
  return result;
}
