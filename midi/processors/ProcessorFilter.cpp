// The Midi Processors' filter: from the records to the published words.
#include "midi/processors/ProcessorFilter.h"

#include <algorithm>
#include <cstring>

#include "data/records/MidiProcessorRecord.h"
#include "midi/queues/MidiEvent.h"
#include "midi/processors/ProcessorOutputs.h"

// Condenses each processor's record into an eight-byte entry that other threads can read without
// touching the record. FilterOf builds the entry from the side in use, and
// PublishMidiProcessorFilter stores it for the producers. The same Takes tests serve twice:
// producers ask them of the published entry, and the audio thread asks them again of an entry
// built fresh from the record. A message accepted just before an edit may therefore match nothing
// when its job runs.
std::atomic<uint64_t> gProcessorFilter[kMaxMidiProcessors];
std::atomic<int32_t> gProcessorFilterCount{0};

namespace {

// Pack and Unpack copy exactly one word, so a field added to the struct must not make it larger.
static_assert(sizeof(ProcessorFilter) == sizeof(uint64_t));

uint64_t Pack(const ProcessorFilter& filter) noexcept {
  uint64_t word;
  // The fields are all single bytes and leave no padding, so equal filters give equal words and a
  // changed word means changed settings.
  std::memcpy(&word, &filter, sizeof word);
  return word;
}

ProcessorFilter Unpack(uint64_t word) noexcept {
  ProcessorFilter filter;
  std::memcpy(&filter, &word, sizeof filter);
  return filter;
}

uint8_t Channel(int32_t channel) noexcept { return static_cast<uint8_t>(std::clamp(channel, 0, 15)); }

uint8_t DataByteOrNone(int32_t value) noexcept {
  // An out-of-range value becomes 0xFF, which no MIDI data byte (0..127) can equal, so a missing
  // key never matches.
  return value >= 0 && value <= 127 ? static_cast<uint8_t>(value) : kNoKey;
}

bool IsKindOf(int32_t kind, std::initializer_list<int32_t> kinds) noexcept {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

ProcessorFilter NoteSide(const MidiProcessorRecord& p) noexcept {
  // Zeroed means FilterKind::None, so each early return yields an entry that takes nothing.
  ProcessorFilter f{};
  if (!IsKindOf(p.noteOutKind, {kNoteOnKind, kPolyPressureKind, kControlChangeKind,
                                kProgramChangeKind, kChannelPressureKind, kPitchBendKind})) {
    return f;
  }
  // The order matters: with noteTriggers 0 the keys answer to pressure whatever the output kind;
  // only otherwise does a note output select mapping.
  f.kind = p.noteTriggers == 0            ? FilterKind::PressureTriggers
           : p.noteOutKind == kNoteOnKind ? FilterKind::KeyMapping
                                          : FilterKind::NoteTriggers;
  f.channel = Channel(p.noteInChannel);
  // One missing trigger key does not disable the processor: the other still works.
  f.keyA = DataByteOrNone(p.nextKey);
  f.keyB = DataByteOrNone(p.previousKey);
  f.outKind = static_cast<uint8_t>(p.noteOutKind);
  f.outChannel = Channel(p.noteOutChannel);
  f.outData1 = DataByteOrNone(p.noteOutData1);
  return f;
}

ProcessorFilter ControllerSide(const MidiProcessorRecord& p) noexcept {
  ProcessorFilter f{};
  // Program change is accepted as an input but not as an output, unlike on the note side.
  if (!IsKindOf(p.controlInKind,
                {kControlChangeKind, kProgramChangeKind, kChannelPressureKind, kPitchBendKind}) ||
      !IsKindOf(p.controlOutKind, {kNoteOnKind, kPolyPressureKind, kControlChangeKind,
                                   kChannelPressureKind, kPitchBendKind})) {
    return f;
  }
  // For inputs without a number, kNoKey tells TakesController to skip the number test. A control
  // change lacking its number must therefore be rejected below, or it would match every controller
  // on the channel.
  f.keyB = p.controlInKind == kControlChangeKind ? DataByteOrNone(p.controlInData1) : kNoKey;
  f.outData1 = DataByteOrNone(p.controlOutData1);
  // A controller number, note or key it needs and does not have: the processor takes nothing.
  if (p.controlInKind == kControlChangeKind && f.keyB == kNoKey) return ProcessorFilter{};
  // Each output kind except channel pressure needs outData1, pitch bend included.
  if (p.controlOutKind != kChannelPressureKind && f.outData1 == kNoKey) return ProcessorFilter{};
  f.kind = FilterKind::Controller;
  f.channel = Channel(p.controlInChannel);
  f.keyA = static_cast<uint8_t>(p.controlInKind);
  f.outKind = static_cast<uint8_t>(p.controlOutKind);
  f.outChannel = Channel(p.controlOutChannel);
  f.mode = static_cast<uint8_t>(p.mode >= kMidiProcessorModeActivity &&
                                        p.mode <= kMidiProcessorModeRotary
                                    ? p.mode
                                    : kMidiProcessorModeNormal);
  return f;
}

}  // namespace

ProcessorFilter FilterOf(const MidiProcessorRecord& processor) noexcept {
  if (processor.enabled == 0) return ProcessorFilter{};
  // Any side value other than the controller one is read as the note side.
  return processor.side == kMidiProcessorControllerSide ? ControllerSide(processor)
                                                        : NoteSide(processor);
}

bool TakesNote(const ProcessorFilter& f, uint8_t status, uint8_t key) noexcept {
  // An empty entry has channel 0 and can pass this test, so the kind tests below must stay.
  if (f.channel != MessageChannel(status)) return false;
  if (f.kind == FilterKind::KeyMapping) return true;
  return f.kind == FilterKind::NoteTriggers && (key == f.keyA || key == f.keyB);
}

bool TakesPolyPressure(const ProcessorFilter& f, uint8_t status, uint8_t key) noexcept {
  return f.kind == FilterKind::PressureTriggers && f.channel == MessageChannel(status) &&
         (key == f.keyA || key == f.keyB);
}

// Program change, channel pressure and pitch bend inputs match on channel and kind alone; a
// controller input also on its number.
bool TakesController(const ProcessorFilter& f, uint8_t status, uint8_t data1) noexcept {
  return f.kind == FilterKind::Controller && f.channel == MessageChannel(status) &&
         f.keyA == MessageKind(status) && (f.keyB == kNoKey || f.keyB == data1);
}

ProcessorFilter PublishedFilter(int32_t slot) noexcept {
  // The slot is not checked here; callers must keep it within 0..kMaxMidiProcessors - 1.
  return Unpack(gProcessorFilter[slot].load(std::memory_order_acquire));
}

void PublishMidiProcessorFilter() noexcept {
  const int32_t count = std::clamp(gMidiProcessorCount, 0, kMaxMidiProcessors);
  // Runs over all slots, not just the used ones, so that a removed processor's old entry is
  // overwritten with an empty one.
  for (int32_t slot = 0; slot < kMaxMidiProcessors; ++slot) {
    MidiProcessorRecord* processor = slot < count ? gMidiProcessors[slot] : nullptr;
    const ProcessorFilter filter = processor ? FilterOf(*processor) : ProcessorFilter{};
    const uint64_t word = Pack(filter);
    // Comes before the store, so notes held under the old settings are dealt with before producers
    // see the new entry.
    KeepProcessorNotes(slot, processor, word);
    gProcessorFilter[slot].store(word, std::memory_order_release);
  }
  // Stored last: a reader that sees a larger count also sees the entries it covers. One still
  // using an older, larger count finds either the old entry or an empty one.
  gProcessorFilterCount.store(count, std::memory_order_release);
}
