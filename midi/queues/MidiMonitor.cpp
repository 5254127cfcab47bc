// The monitor ring. A producer claims its entry by moving the index, then writes the entry;
// a reader that comes in between sees the entry's old value, which only the display shows.
#include "midi/queues/MidiMonitor.h"

#include <bit>

// Keeps the newest events in a ring of words addressed by byte offsets, in steps of 4 from 0 to
// 252. Producers claim an entry by compare-and-swap on the index and then store the packed event;
// readers turn an offset back into a word. Both functions that start the offsets over raise
// gMidiMonitorRestarts last, after the new offsets are stored.
std::atomic<uint32_t> gMidiMonitorRing[kMidiMonitorBytes / 4];
std::atomic<int16_t> gMidiMonitorIndex{0};
std::atomic<int16_t> gMidiMonitorReadIndex{0};
std::atomic<uint32_t> gMidiMonitorRestarts{0};

void PushMidiMonitor(uint8_t status, uint8_t data1, uint8_t data2, uint8_t flag) noexcept {
  int16_t offset = gMidiMonitorIndex.load(std::memory_order_relaxed);
  int16_t next;
  do {
    // 248 leads to 252, and 252 to 256, which wraps to 0. A producer that loses the exchange gets
    // the current offset and works out its next one again.
    next = static_cast<int16_t>((offset & (kMidiMonitorBytes - 4)) + 4);
    if (next == kMidiMonitorBytes) next = 0;
  } while (!gMidiMonitorIndex.compare_exchange_weak(offset, next, std::memory_order_acq_rel));
  gMidiMonitorRing[(offset & (kMidiMonitorBytes - 4)) / 4].store(std::bit_cast<uint32_t>(MidiEvent{status, data1, data2, flag}),
                                     std::memory_order_release);
}

MidiEvent MidiMonitorEntry(int16_t offset) noexcept {
  // The mask also takes the -4 that RestartMidiMonitorOffsets stores: -4 & 255 is 252, the last
  // entry.
  const int32_t slot = (offset & (kMidiMonitorBytes - 1)) / 4;
  return std::bit_cast<MidiEvent>(gMidiMonitorRing[slot].load(std::memory_order_acquire));
}

MidiEvent NewestMidiMonitorEntry() noexcept {
  const int16_t index = gMidiMonitorIndex.load(std::memory_order_acquire);
  return MidiMonitorEntry(static_cast<int16_t>(index == 0 ? kMidiMonitorBytes - 4 : index - 4));
}

void ResetMidiMonitor() noexcept {
  for (auto& entry : gMidiMonitorRing) entry.store(0, std::memory_order_relaxed);
  gMidiMonitorIndex.store(0, std::memory_order_release);
  gMidiMonitorReadIndex.store(0, std::memory_order_release);
  gMidiMonitorRestarts.fetch_add(1, std::memory_order_acq_rel);
}

void RestartMidiMonitorOffsets() noexcept {
  gMidiMonitorIndex.store(0, std::memory_order_release);
  gMidiMonitorReadIndex.store(-4, std::memory_order_release);
  gMidiMonitorRestarts.fetch_add(1, std::memory_order_acq_rel);
}
