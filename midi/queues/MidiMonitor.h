// gMidiMonitorRing: the last 64 queued events, overwritten in turn, from which the Status
// window shows the newest and the Mouse Control follows incoming MIDI.
#pragma once

#include <atomic>
#include <cstdint>

#include "midi/queues/MidiEvent.h"

constexpr int16_t kMidiMonitorBytes = 256;  // 64 events

// Each entry is one event packed into a word, so that a reader never sees half of one.
// Written by every MIDI producer, read by the main thread.
extern std::atomic<uint32_t> gMidiMonitorRing[kMidiMonitorBytes / 4];
// Byte offset of the next entry to write, 0..252. Advanced by every producer.
extern std::atomic<int16_t> gMidiMonitorIndex;
// The readers' one read offset. Main thread.
extern std::atomic<int16_t> gMidiMonitorReadIndex;
// Counts the times the offsets started over: a reader keeping an offset of its own starts over
// when it sees the count change.
extern std::atomic<uint32_t> gMidiMonitorRestarts;

// Any producer thread: appends one entry; there is no full test, the oldest is overwritten.
void PushMidiMonitor(uint8_t status, uint8_t data1, uint8_t data2, uint8_t flag) noexcept;
// Main thread: the entry at byte offset `offset` (taken modulo the ring).
MidiEvent MidiMonitorEntry(int16_t offset) noexcept;
// Main thread: the newest entry, the one before gMidiMonitorIndex.
MidiEvent NewestMidiMonitorEntry() noexcept;
// Start-up, no producer running: empties the ring and both offsets.
void ResetMidiMonitor() noexcept;
// Main thread, a Setup being read: the write offset starts at 0, the read offset one entry
// behind it, so the newest entry counts as seen.
void RestartMidiMonitorOffsets() noexcept;
