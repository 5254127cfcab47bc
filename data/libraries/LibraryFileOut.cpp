// Library file content.
#include "data/libraries/LibraryFileOut.h"

#include <array>
#include <cstring>
#include <span>
#include <vector>

#include "data/codecs/ByteCodec.h"
#include "data/codecs/ControllerCodec.h"
#include "data/codecs/EnvelopeCodec.h"
#include "data/libraries/Libraries.h"
#include "data/codecs/MidiProcessorCodec.h"
#include "data/codecs/MidiSnapshotCodec.h"
#include "data/codecs/PatternCodec.h"
#include "data/codecs/SampleFileCodec.h"
#include "data/codecs/TableCodec.h"
#include "data/codecs/ZoneCodec.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"

namespace {

// Turns the libraries in memory into file content: a header with the magic and count, then each
// record encoded into a byte image and written whole. Kinds with only fixed-size records share
// this template, while Patterns, Tables and Sample Files have their own writers because data of
// varying length follows each record. The header's count and the writers' loops use the same
// global counts, so a library must not change while it is being written.
template <typename Record, size_t Size, typename Encode>
int WriteFixed(int fd, Record* const* slots, int32_t count, Encode encode) {
  std::vector<uint8_t> image(Size);
  for (int32_t i = 0; i < count; ++i) {
    // The image is reused for every record, so it is cleared first; otherwise bytes an encoder
    // does not set could still hold the preceding record's data.
    std::fill(image.begin(), image.end(), 0);
    encode(*slots[i], std::span<uint8_t, Size>(image.data(), Size));
    if (const int err = WriteFully(fd, image); err != kNoErr) return err;
  }
  return kNoErr;
}

int WritePatterns(int fd) {
  std::vector<uint8_t> image;
  std::array<uint8_t, kPatternRecordSize> record{};
  std::array<uint8_t, kPatternElementSize> element{};
  for (int32_t i = 0; i < gPatternCount; ++i) {
    const PatternRecord& pattern = *gPatterns[i];
    EncodePatternRecord(pattern, record);
    // Shrinks the image back to the fixed part, dropping the elements the preceding Pattern
    // appended.
    image.assign(record.begin(), record.end());
    // Starts at 1 because the first element is stored inside the Pattern record. The loop
    // therefore appends at most kMaxPatternElements - 1 further ones, even if the chain in memory
    // is longer.
    int elements = 1;
    for (const PatternElement* e = pattern.firstElement.next; e && elements < kMaxPatternElements;
         e = e->next, ++elements) {
      EncodePatternElement(*e, element);
      image.insert(image.end(), element.begin(), element.end());
    }
    if (const int err = WriteFully(fd, image); err != kNoErr) return err;
  }
  return kNoErr;
}

int WriteTables(int fd) {
  std::array<uint8_t, kTableRecordSize + kTableValuesMaxImageSize> image{};
  for (int32_t i = 0; i < gTableCount; ++i) {
    const TableRecord& table = *gTables[i];
    EncodeTableRecord(table, std::span<uint8_t, kTableRecordSize>(image.data(), kTableRecordSize));
    // The values are encoded directly behind the record in the same buffer, and the result is the
    // number of bytes they take up.
    const size_t values = EncodeTableValues(
        table, std::span<uint8_t, kTableValuesMaxImageSize>(image.data() + kTableRecordSize,
                                                            kTableValuesMaxImageSize));
    // Writes only the part in use, so a Table takes kTableRecordSize plus its own value bytes, not
    // the full buffer.
    if (const int err =
            WriteFully(fd, std::span<const uint8_t>(image.data(), kTableRecordSize + values));
        err != kNoErr)
      return err;
  }
  return kNoErr;
}

int WriteSampleFiles(int fd) {
  std::vector<uint8_t> image(kSampleFileRecordSize);
  for (int32_t i = 0; i < gSampleFileCount; ++i) {
    // The stored size is the alias's; an entry without alias bytes stores size 0.
    SampleFileRecord entry = *gSampleFiles[i];
    // Changes only the local copy; the library's entry keeps its size.
    if (!entry.alias) entry.aliasSize = 0;
    // Sets the length back to the record alone and clears it, since the preceding entry may have
    // left alias bytes behind it.
    image.assign(kSampleFileRecordSize, 0);
    EncodeSampleFileRecord(entry,
                           std::span<uint8_t, kSampleFileRecordSize>(image.data(),
                                                                     kSampleFileRecordSize));
    const auto aliasBytes = static_cast<size_t>(entry.aliasSize);
    // The bytes come from the library's own alias block, as the copied entry shares its pointer.
    // The size was set to 0 above for a null alias, so null is not read from.
    if (aliasBytes > 0) image.insert(image.end(), entry.alias, entry.alias + aliasBytes);
    if (const int err = WriteFully(fd, image); err != kNoErr) return err;
  }
  return kNoErr;
}

// Supplies the header's count; a new kind needs a case here and in the switch that writes the
// records, or the two would disagree.
int32_t CountOf(LibraryKind kind) {
  switch (kind) {
    case LibraryKind::Zones: return gZoneCount;
    case LibraryKind::Envelopes: return gEnvelopeCount;
    case LibraryKind::Patterns: return gPatternCount;
    case LibraryKind::Tables: return gTableCount;
    case LibraryKind::SampleFiles: return gSampleFileCount;
    case LibraryKind::MidiSnapshots: return gMidiSnapshotCount;
    case LibraryKind::Controllers: return gControllerCount;
    case LibraryKind::MidiProcessors: return gMidiProcessorCount;
  }
  return 0;
}

}  // namespace

int WriteLibraryContent(int fd, LibraryKind kind) {
  const LibraryKindInfo& info = KindInfo(kind);
  std::array<uint8_t, kLibraryHeaderSize> header{};
  // Copies the characters without their NUL; the zeroed header supplies the padding. "Vorn3Zones"
  // fills bytes 0 to 9 and leaves 10 to 15 at zero.
  std::memcpy(header.data(), info.magic, std::strlen(info.magic));
  // The count follows the magic at offset 16 and fills the header's last four bytes.
  ByteWriter(header).I32(kLibraryMagicSize, CountOf(kind));
  if (const int err = WriteFully(fd, header); err != kNoErr) return err;
  switch (kind) {
    case LibraryKind::Zones:
      return WriteFixed<ZoneRecord, kZoneRecordSize>(fd, gZones, gZoneCount, EncodeZoneRecord);
    case LibraryKind::Envelopes:
      return WriteFixed<EnvelopeRecord, kEnvelopeRecordSize>(fd, gEnvelopes, gEnvelopeCount,
                                                             EncodeEnvelopeRecord);
    case LibraryKind::Patterns: return WritePatterns(fd);
    case LibraryKind::Tables: return WriteTables(fd);
    case LibraryKind::SampleFiles: return WriteSampleFiles(fd);
    case LibraryKind::MidiSnapshots:
      return WriteFixed<MidiSnapshotRecord, kMidiSnapshotRecordSize>(
          fd, gMidiSnapshots, gMidiSnapshotCount, EncodeMidiSnapshotRecord);
    case LibraryKind::Controllers:
      return WriteFixed<ControllerRecord, kControllerRecordSize>(fd, gControllers,
                                                                 gControllerCount,
                                                                 EncodeControllerRecord);
    case LibraryKind::MidiProcessors:
      return WriteFixed<MidiProcessorRecord, kMidiProcessorRecordSize>(
          fd, gMidiProcessors, gMidiProcessorCount, EncodeMidiProcessorRecord);
  }
  // Reached only when no case matches, as each case returns its writer's result.
  return kParamErr;
}
