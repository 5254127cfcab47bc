// Reading and writing the Setup file's blocks.
#include "data/setup/SetupFileImage.h"

#include <algorithm>
#include <cstring>

#include "data/codecs/ByteCodec.h"
#include "data/records/Memory.h"
#include "data/setup/PreferencesCodec.h"
#include "data/codecs/PresetCodec.h"
#include "data/records/PresetDefaults.h"
#include "data/codecs/SampleEditorViewMemoryCodec.h"
#include "data/codecs/SnapSetCodec.h"
#include "platform/files/FileErrors.h"

// Translates a Setup between flat file bytes and records, in both directions. The reader moves an
// offset through blocks whose places depend on how many Presets are present and how long the
// aliases are. Up to the last alias a short or unreadable block frees the Presets and fails; after
// that, a cut is accepted and what arrived is kept for the caller. The writer works out the full
// size first and then fills the blocks in the same order, so a change to one side's layout must be
// made on the other too.
uint8_t gSetupKeyboardMapImage[kKeyboardMapImageSize] = {};

// The writer reserves this block by its total size but fills it one memory at a time, so the two
// sizes must agree.
static_assert(kSampleEditorViewMemoriesSize == kViewMemoryCount * kSampleEditorViewMemorySize);

namespace {

constexpr int kMemFullErr = -108;
// Offsets within the preferences record, the end not included. The record starts after the 4-byte
// version word, so these 36 bytes are 3432 to 3467 of the file.
constexpr size_t kReservedZeroFrom = 0xD64;
constexpr size_t kReservedZeroTo = 0xD88;

void FreePresets(PresetRecord* (&presets)[kMaxPresets]) {
  for (PresetRecord*& preset : presets) {
    FreePresetRecord(preset);
    // Cleared so that the image's destructor, which runs after a failed read as well, does not
    // free the Preset twice.
    preset = nullptr;
  }
}

// Reads one stored Preset into a zeroed record of its own with a fresh activity block.
int ReadPreset(std::span<const uint8_t> image, PresetRecord*& out) {
  if (image.size() < kPresetRecordSize) return kEofErr;
  auto* preset = static_cast<PresetRecord*>(AllocClear(sizeof(PresetRecord)));
  if (!preset) return kMemFullErr;
  if (!DecodePresetRecord(image, *preset).ok()) {
    FreeMemory(preset);
    return kEofErr;
  }
  preset->activity = static_cast<PresetActivityBlock*>(AllocClear(sizeof(PresetActivityBlock)));
  if (!preset->activity) {
    FreeMemory(preset);
    return kMemFullErr;
  }
  // Set last, so a failure leaves the slot null and FreePresets meets no half-built Preset.
  out = preset;
  return 0;
}

SetupImageResult Fail(SetupFileImage& out, int error) {
  FreePresets(out.presets);
  return SetupImageResult{SetupImageStatus::Failed, error};
}

}  // namespace

SetupFileImage::~SetupFileImage() { FreePresets(presets); }

SetupImageResult ReadSetupImage(std::span<const uint8_t> bytes, SetupFileImage& out) {
  if (bytes.size() < 4) return SetupImageResult{SetupImageStatus::WrongVersion, 0};
  const int32_t version = ByteReader(bytes).I32(0);
  if (version != kSetupVersion && version != kSetupVersion100402 && version != kSetupVersion50802)
    return SetupImageResult{SetupImageStatus::WrongVersion, 0};
  out.version = version;
  if (bytes.size() < kSetupPresetsOffset) return Fail(out, kEofErr);
  if (!DecodePreferencesRecord(bytes.subspan(4), out.preferences).ok()) return Fail(out, kEofErr);
  // The size check above covers this table: from 3620 to 4132 there are 512 bytes, room for 128
  // words.
  const ByteReader presence(bytes.subspan(kSetupPresenceOffset, 4 * kMaxPresets));
  size_t at = kSetupPresetsOffset;
  for (int slot = 0; slot < kMaxPresets; ++slot) {
    // Empty slots take no space among the Presets. With slots 0 and 5 present, slot 5's record
    // directly follows slot 0's, at 4132 + kPresetRecordSize.
    if (presence.U32(4 * slot) == 0) continue;
    const int err = ReadPreset(bytes.subspan(std::min(at, bytes.size())), out.presets[slot]);
    if (err != 0) return Fail(out, err);
    at += kPresetRecordSize;
  }
  if (bytes.size() < at + kSetupReferencesSize) return Fail(out, kEofErr);
  int32_t aliasSizes[kLibraryReferenceSlots] = {};
  if (!DecodeLibraryReferenceBlock(bytes.subspan(at, kLibraryReferenceBlockSize), out.replies,
                                   aliasSizes)
           .ok())
    return Fail(out, kEofErr);
  std::memcpy(out.previousKeyMap, bytes.data() + at + kLibraryReferenceBlockSize,
              kKeyboardMapImageSize);
  at += kSetupReferencesSize;
  for (int slot : kSetupAliasSlots) {
    const size_t size = static_cast<size_t>(aliasSizes[slot]);
    // `at` is already known to be within the file, so the subtraction cannot wrap. A negative
    // size, turned into a huge unsigned one, would fail here too.
    if (size > bytes.size() - at) return Fail(out, kEofErr);
    out.aliases[slot].assign(bytes.begin() + static_cast<ptrdiff_t>(at),
                             bytes.begin() + static_cast<ptrdiff_t>(at + size));
    at += size;
  }
  // Blocks 7 to 10: a cut is not an error.
  std::span<const uint8_t> rest = bytes.subspan(at);
  out.keyMapRead = DecodeKeyboardMap(rest, out.keyMap).ok();
  // Steps over the full block or to the end of the file. After a cut the rest is empty, so the
  // blocks that follow find nothing to read.
  rest = rest.subspan(std::min(rest.size(), kKeyboardMapImageSize));
  for (int i = 0; i < kMaxSnapSets && rest.size() >= (i + 1) * kSnapSetRecordSize; ++i) {
    if (!DecodeSnapSetRecord(rest.subspan(i * kSnapSetRecordSize), out.snapSets[i]).ok()) break;
    // The stored name may fill its field without a terminator.
    out.snapSets[i].name[sizeof out.snapSets[i].name - 1] = '\0';
    out.snapSetsRead = i + 1;
  }
  // The file ending inside the next Snap Set: what arrived of it is kept too.
  const std::span<const uint8_t> cut =
      rest.subspan(std::min(rest.size(), out.snapSetsRead * kSnapSetRecordSize));
  // Less than one record left means that the file ended here. A full record left over is one that
  // did not decode, and its bytes are not kept.
  if (out.snapSetsRead < kMaxSnapSets && cut.size() < kSnapSetRecordSize)
    out.cutSnapSet.assign(cut.begin(), cut.end());
  // Skips the whole block however many Snap Sets were read, since the Environments start at a
  // fixed distance behind it.
  rest = rest.subspan(std::min(rest.size(), kSnapSetsBlockSize));
  out.environmentsRead = DecodeEnvironmentList(rest, out.environments).ok();
  rest = rest.subspan(std::min(rest.size(), kEnvironmentListSize));
  for (int k = 0; k < kViewMemoryCount && rest.size() >= kSampleEditorViewMemorySize; ++k) {
    SampleEditorViewMemory& memory = out.viewMemories.emplace_back();
    if (!DecodeSampleEditorViewMemory(rest, memory).ok()) {
      // A memory that has all its bytes but does not decode ends the reading. Those before it
      // stay, and the result still counts as Read.
      out.viewMemories.pop_back();
      return SetupImageResult{};
    }
    rest = rest.subspan(kSampleEditorViewMemorySize);
  }
  if (out.viewMemories.size() < kViewMemoryCount) out.cutViewMemory.assign(rest.begin(), rest.end());
  return SetupImageResult{};
}

std::vector<uint8_t> EncodeSetupImage(const PreferencesRecord& preferences,
                                      PresetRecord* const (&presets)[kMaxPresets],
                                      const LibraryReferenceBlock& references,
                                      std::span<const uint8_t, kKeyboardMapImageSize> previousKeyMap,
                                      const KeyboardMap& keyMap,
                                      const SnapSetRecord (&snapSets)[kMaxSnapSets],
                                      const EnvironmentList& environments,
                                      const SampleEditorViewMemory (&views)[kViewMemoryCount]) {
  size_t presetCount = 0;
  for (const PresetRecord* preset : presets) presetCount += preset ? 1 : 0;
  size_t aliasBytes = 0;
  for (int slot : kSetupAliasSlots) aliasBytes += references.slots[slot].alias.size();
  // The buffer never grows later, so each block written below must be counted here; absent Presets
  // and empty aliases add nothing.
  std::vector<uint8_t> image(kSetupPresetsOffset + presetCount * kPresetRecordSize +
                             kSetupReferencesSize + aliasBytes + kKeyboardMapImageSize +
                             kSnapSetsBlockSize + kEnvironmentListSize +
                             kSampleEditorViewMemoriesSize);
  std::span<uint8_t> out(image);
  ByteWriter w(out);
  w.I32(0, kSetupVersion);
  // A copy, so that the magic can be set without touching the caller's record.
  PreferencesRecord prefs = preferences;
  prefs.magic = kPreferencesMagic;
  EncodePreferencesRecord(prefs, out.subspan(4).first<kPreferencesRecordSize>());
  // Done after the encoding, so the range is zero whatever the record held there.
  std::fill(out.begin() + 4 + kReservedZeroFrom, out.begin() + 4 + kReservedZeroTo, uint8_t{0});
  size_t at = kSetupPresetsOffset;
  for (int slot = 0; slot < kMaxPresets; ++slot) {
    // Written for empty slots as well, because the reader relies on these words to tell which
    // slots the packed Presets belong to.
    w.Marker(kSetupPresenceOffset + 4 * slot, presets[slot] != nullptr);
    if (!presets[slot]) continue;
    EncodePresetRecord(*presets[slot], out.subspan(at).first<kPresetRecordSize>());
    at += kPresetRecordSize;
  }
  EncodeLibraryReferenceBlock(references, out.subspan(at).first<kLibraryReferenceBlockSize>());
  w.Bytes(at + kLibraryReferenceBlockSize, previousKeyMap.data(), kKeyboardMapImageSize);
  at += kSetupReferencesSize;
  for (int slot : kSetupAliasSlots) {
    const std::vector<uint8_t>& alias = references.slots[slot].alias;
    if (!alias.empty()) w.Bytes(at, alias.data(), alias.size());
    at += alias.size();
  }
  EncodeKeyboardMap(keyMap, out.subspan(at).first<kKeyboardMapImageSize>());
  at += kKeyboardMapImageSize;
  // All the Snap Sets are written, used or not, which keeps the block at its fixed size.
  for (int i = 0; i < kMaxSnapSets; ++i)
    EncodeSnapSetRecord(snapSets[i], out.subspan(at + i * kSnapSetRecordSize).first<kSnapSetRecordSize>());
  at += kSnapSetsBlockSize;
  EncodeEnvironmentList(environments, out.subspan(at).first<kEnvironmentListSize>());
  at += kEnvironmentListSize;
  for (const SampleEditorViewMemory& memory : views) {
    EncodeSampleEditorViewMemory(memory, out.subspan(at).first<kSampleEditorViewMemorySize>());
    at += kSampleEditorViewMemorySize;
  }
  return image;
}
