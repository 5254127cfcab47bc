// Record readers of the library files.
#include "data/libraries/LibraryRecordReaders.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "data/codecs/ControllerCodec.h"
#include "data/codecs/EnvelopeCodec.h"
#include "data/codecs/MacRoman.h"
#include "data/records/Memory.h"
#include "data/codecs/MidiProcessorCodec.h"
#include "data/codecs/MidiSnapshotCodec.h"
#include "data/codecs/PatternCodec.h"
#include "data/records/PatternDefaults.h"
#include "data/codecs/SampleFileCodec.h"
#include "data/codecs/TableCodec.h"
#include "data/records/TableDefaults.h"
#include "data/codecs/ZoneCodec.h"
#include "platform/files/FileErrors.h"

namespace {

// Turns the bytes of a library file into newly allocated records, one call per record, each
// starting at the offset where the last one ended. A reader sets `out` only on success, and on
// failure it frees what it had allocated, so the caller owns complete records or nothing.
// Fixed-size kinds go through ReadFixed, while Patterns, Tables and Sample Files also read the
// data that follows their record. Names get a NUL in their last byte, since a stored name may fill
// its whole array.
template <size_t N>
void TerminateName(char (&name)[N]) {
  name[N - 1] = 0;
}

// Decodes a fixed-size record read from the file into a fresh allocation.
template <typename Record, size_t Size, typename Decode>
int ReadFixed(LibraryFileIn& in, Record*& out, Decode decode) {
  std::vector<uint8_t> image(Size);
  if (const int err = ReadLibraryBytes(in, image); err != kNoErr) return err;
  // Decoding into a local record first means that a refused image leaves no allocation to free.
  Record scratch{};
  if (!decode(std::span<const uint8_t>(image), scratch).ok()) return kIoErr;
  auto* record = static_cast<Record*>(AllocClear(sizeof(Record)));
  if (!record) return kRecordAllocationFailed;
  *record = scratch;
  out = record;
  return kNoErr;
}

// For failures while a chain is being read, when the elements are held only by this vector and not
// yet linked to the Pattern.
void FreeElements(std::vector<PatternElement*>& elements) {
  for (PatternElement* e : elements) FreeMemory(e);
  elements.clear();
}

}  // namespace

int ReadZoneRecord(LibraryFileIn& in, ZoneRecord*& out) {
  ZoneRecord* zone = nullptr;
  const int err = ReadFixed<ZoneRecord, kZoneRecordSize>(
      in, zone, [](std::span<const uint8_t> image, ZoneRecord& r) {
        return DecodeZoneRecord(image, r);
      });
  if (err != kNoErr) return err;
  TerminateName(zone->name);
  // This second string needs its own ending NUL, at the cost of a character stored in the last
  // byte.
  zone->loadFileName[sizeof zone->loadFileName - 1] = 0;
  out = zone;
  return kNoErr;
}

int ReadEnvelopeRecord(LibraryFileIn& in, EnvelopeRecord*& out) {
  EnvelopeRecord* envelope = nullptr;
  const int err = ReadFixed<EnvelopeRecord, kEnvelopeRecordSize>(
      in, envelope, [](std::span<const uint8_t> image, EnvelopeRecord& r) {
        return DecodeEnvelopeRecord(image, r);
      });
  if (err != kNoErr) return err;
  TerminateName(envelope->name);
  out = envelope;
  return kNoErr;
}

int ReadControllerRecord(LibraryFileIn& in, ControllerRecord*& out) {
  ControllerRecord* controller = nullptr;
  const int err = ReadFixed<ControllerRecord, kControllerRecordSize>(
      in, controller, [](std::span<const uint8_t> image, ControllerRecord& r) {
        return DecodeControllerRecord(image, r);
      });
  if (err != kNoErr) return err;
  TerminateName(controller->name);
  out = controller;
  return kNoErr;
}

int ReadMidiProcessorRecord(LibraryFileIn& in, MidiProcessorRecord*& out) {
  MidiProcessorRecord* processor = nullptr;
  const int err = ReadFixed<MidiProcessorRecord, kMidiProcessorRecordSize>(
      in, processor, [](std::span<const uint8_t> image, MidiProcessorRecord& r) {
        return DecodeMidiProcessorRecord(image, r);
      });
  if (err != kNoErr) return err;
  TerminateName(processor->name);
  out = processor;
  return kNoErr;
}

int ReadMidiSnapshotRecord(LibraryFileIn& in, MidiSnapshotRecord*& out) {
  MidiSnapshotRecord* snapshot = nullptr;
  const int err = ReadFixed<MidiSnapshotRecord, kMidiSnapshotRecordSize>(
      in, snapshot, [](std::span<const uint8_t> image, MidiSnapshotRecord& r) {
        return DecodeMidiSnapshotRecord(image, r);
      });
  if (err != kNoErr) return err;
  TerminateName(snapshot->name);
  out = snapshot;
  return kNoErr;
}

int ReadPatternRecord(LibraryFileIn& in, PatternRecord*& out) {
  std::vector<uint8_t> image(kPatternRecordSize);
  if (const int err = ReadLibraryBytes(in, image); err != kNoErr) return err;
  // The Pattern is decoded straight into its allocation, so each failure from here on has to free
  // it.
  auto* pattern = static_cast<PatternRecord*>(AllocClear(sizeof(PatternRecord)));
  if (!pattern) return kRecordAllocationFailed;
  if (!DecodePatternRecord(image, *pattern).ok()) {
    FreeMemory(pattern);
    return kIoErr;
  }
  // The chain in the file ends with the element whose `last` is 1.
  std::vector<PatternElement*> further;
  // The first element is part of the record just read. If its `last` is not 0, the loop is skipped
  // and no more bytes are taken.
  int32_t last = pattern->firstElement.last;
  int elements = 1;
  std::array<uint8_t, kPatternElementSize> elementImage{};
  // Each pass consumes one element's bytes, so a chain that lacks its closing element ends with
  // the read error at the end of the file.
  while (last == 0) {
    if (const int err = ReadLibraryBytes(in, elementImage); err != kNoErr) {
      FreeElements(further);
      FreeMemory(pattern);
      return err;
    }
    PatternElement scratch{};
    if (!DecodePatternElement(elementImage, scratch).ok()) {
      FreeElements(further);
      FreeMemory(pattern);
      return kIoErr;
    }
    // Must be set before the `continue` below, or the end of an overlong chain would go unnoticed.
    last = scratch.last;
    // With 12 stored elements, one is in the record, nine are kept and two are read and dropped.
    // The offset then stands at the next Pattern.
    if (elements == kMaxPatternElements) continue;  // a chain longer than ten is read past
    auto* element = static_cast<PatternElement*>(AllocClear(sizeof(PatternElement)));
    if (!element) {
      FreeElements(further);
      FreeMemory(pattern);
      return kRecordAllocationFailed;
    }
    *element = scratch;
    further.push_back(element);
    ++elements;
  }
  pattern->firstElement.next = nullptr;
  LinkPatternChain(*pattern, further);
  TerminateName(pattern->name);
  out = pattern;
  return kNoErr;
}

int ReadTableRecord(LibraryFileIn& in, TableRecord*& out) {
  std::array<uint8_t, kTableRecordSize> image{};
  if (const int err = ReadLibraryBytes(in, image); err != kNoErr) return err;
  TableRecord scratch{};
  int32_t storedLength = 0;
  if (!DecodeTableRecord(image, scratch, storedLength).ok()) return kIoErr;
  // A longer stored Table is cut to its first kTableValueCount values, which bounds both the
  // buffer and the block below.
  const int32_t kept = std::min(storedLength, kTableValueCount);
  const uint64_t storedBytes = TableValuesImageSize(storedLength);
  // Checks the whole stored length, including values that will be dropped, before the value buffer
  // is allocated or any value is read.
  if (storedBytes > RemainingBytes(in)) return kEofErr;
  std::vector<uint8_t> values(TableValuesImageSize(kept));
  if (const int err = ReadLibraryBytes(in, values); err != kNoErr) return err;
  // Passes over the values that were cut off, so that the next Table is read from its own start;
  // the count is 0 when nothing was cut.
  if (const int err = SkipLibraryBytes(in, storedBytes - values.size()); err != kNoErr) return err;
  // Starts at zero, so places beyond the kept values hold 0 when a Table is shorter than the
  // block.
  float block[kTableValueCount] = {};
  if (!DecodeTableValues(values, kept, block).ok()) return kIoErr;
  TableRecord* table = AllocateTable();
  if (!table) return kRecordAllocationFailed;
  // Saves the pointer to the value block that AllocateTable provided, because copying the scratch
  // record overwrites it. It is put back before the values are copied in.
  float* own = table->values;
  *table = scratch;
  table->values = own;
  std::copy(std::begin(block), std::end(block), own);
  TerminateName(table->name);
  out = table;
  return kNoErr;
}

int ReadSampleFileRecord(LibraryFileIn& in, SampleFileRecord*& out) {
  std::array<uint8_t, kSampleFileRecordSize> image{};
  if (const int err = ReadLibraryBytes(in, image); err != kNoErr) return err;
  SampleFileRecord scratch{};
  // Validity is tested before the alias size is used for an allocation or a read.
  if (!DecodeSampleFileRecord(image, scratch).ok() || !SampleFileRecordIsValid(scratch))
    return kIoErr;
  // The stored name is a Str63: its length byte follows the volume and folder numbers.
  constexpr size_t kNameLength = 6;
  // Limits the length byte from the file, so that code relying on it stays within the name field.
  scratch.file[kNameLength] = std::min<uint8_t>(scratch.file[kNameLength], kStr63Length);
  const auto aliasBytes = static_cast<uint64_t>(scratch.aliasSize);
  // Compared with what is left in the file before allocating, so a huge stored size fails here
  // instead of requesting that much memory.
  if (aliasBytes > RemainingBytes(in)) return kEofErr;
  auto* alias = static_cast<uint8_t*>(AllocClear(aliasBytes));
  if (!alias) return kRecordAllocationFailed;
  if (const int err = ReadLibraryBytes(in, std::span<uint8_t>(alias, aliasBytes)); err != kNoErr) {
    FreeMemory(alias);
    return err;
  }
  // Allocated last, so the earlier failures have only the alias to free.
  auto* entry = static_cast<SampleFileRecord*>(AllocClear(sizeof(SampleFileRecord)));
  if (!entry) {
    FreeMemory(alias);
    return kRecordAllocationFailed;
  }
  *entry = scratch;
  // Replaces the pointer copied from the scratch record; from here the entry owns the alias bytes.
  entry->alias = alias;
  out = entry;
  return kNoErr;
}

void FreeSampleFileRecord(SampleFileRecord* entry) {
  if (!entry) return;
  // The alias goes first, because its pointer is stored in the entry freed next.
  FreeMemory(entry->alias);
  FreeMemory(entry);
}
