// The 16,408-byte file image of a MidiSnapshotRecord, as Midi Snapshot library files and the
// clipboard hold it. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "data/codecs/DecodeResult.h"
#include "data/records/MidiSnapshotRecord.h"

constexpr size_t kMidiSnapshotRecordSize = 16408;

void EncodeMidiSnapshotRecord(const MidiSnapshotRecord& snapshot,
                              std::span<uint8_t, kMidiSnapshotRecordSize> out);

// A short image returns ShortImage() and leaves `out` as it was. Every byte of a snapshot is
// meaningful as it stands, so nothing is mended; the loader clears `inSnapSet` itself.
DecodeResult DecodeMidiSnapshotRecord(std::span<const uint8_t> image, MidiSnapshotRecord& out);
