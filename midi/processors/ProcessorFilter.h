// What each Midi Processor takes, as plain values the MIDI producers can read on any thread:
// the audio thread republishes it from the records every buffer.
#pragma once

#include <atomic>
#include <cstdint>

#include "data/libraries/Libraries.h"

struct MidiProcessorRecord;

enum class FilterKind : uint8_t {
  None,              // disabled, or its settings cannot act: takes nothing
  KeyMapping,        // every note of the channel
  NoteTriggers,      // notes on the two trigger keys
  PressureTriggers,  // poly pressure on the two trigger keys
  Controller,        // one input message of the channel
};

// One processor's settings as the filter and the engine read them, every field bounded.
struct ProcessorFilter {
  FilterKind kind;
  uint8_t channel;  // input channel 0..15
  uint8_t keyA;     // note side: next key; controller side: input kind (0xB0..0xE0)
  uint8_t keyB;     // note side: previous key; controller side: the controller number of 0xB0
  uint8_t outKind;  // output kind
  uint8_t outChannel;
  uint8_t outData1;  // kNoKey: none (-1)
  uint8_t mode;      // controller side: kMidiProcessorMode... (outside 0..2: Normal)
};
constexpr uint8_t kNoKey = 0xFF;  // a key, controller or data byte a processor does not have

// The filter entry of `processor`, with the bounds every reader relies on. Audio thread, or the
// main thread while the audio callback cannot run.
ProcessorFilter FilterOf(const MidiProcessorRecord& processor) noexcept;

// Any thread: does the entry take the message? A note is (status, key); poly pressure (status,
// key); a controller-side input (status, data1).
bool TakesNote(const ProcessorFilter& filter, uint8_t status, uint8_t key) noexcept;
bool TakesPolyPressure(const ProcessorFilter& filter, uint8_t status, uint8_t key) noexcept;
bool TakesController(const ProcessorFilter& filter, uint8_t status, uint8_t data1) noexcept;

// Written by the audio thread in PublishMidiProcessorFilter, read by every MIDI producer. Each
// entry is one word, so a reader sees one processor's settings whole.
extern std::atomic<uint64_t> gProcessorFilter[kMaxMidiProcessors];
extern std::atomic<int32_t> gProcessorFilterCount;

// Audio thread: act(slot, processor, filter) for every processor of the library, in order.
template <typename Act>
void ForEachProcessor(Act&& act) noexcept {
  const int32_t count = gMidiProcessorCount < kMaxMidiProcessors ? gMidiProcessorCount
                                                                 : kMaxMidiProcessors;
  for (int32_t slot = 0; slot < count; ++slot) {
    if (MidiProcessorRecord* processor = gMidiProcessors[slot]) {
      act(slot, *processor, FilterOf(*processor));
    }
  }
}

// Any thread: entry `slot` of the published filter.
ProcessorFilter PublishedFilter(int32_t slot) noexcept;
// Audio thread (the dispatcher, every buffer), or the main thread before audio starts: publishes
// every processor's entry; a processor whose entry changed (disabled, edited, removed) first
// ends the notes it holds.
void PublishMidiProcessorFilter() noexcept;
