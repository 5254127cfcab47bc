// The offline render's MIDI log: every event posted through the doors, from the song or from
// the engine's input follower, with the number of the buffer it was posted in.
#pragma once

#include <cstdint>
#include <span>
#include <string>

struct MidiLogEntry {
  int64_t buffer;
  uint8_t status, data1, data2;
};

// Main thread, engine stopped: keeps up to `capacity` entries from now on (0: none) and
// forgets what was logged.
void StartMidiLog(size_t capacity);
// Main thread, between buffers: the number of the buffer about to be rendered.
void SetMidiLogBuffer(int64_t buffer) noexcept;
// Main or audio thread (one at a time, as the offline render runs them): logs the event, then
// posts it through PostNote or PostChannelMessage. Entries past the capacity are counted only.
void PostLoggedNote(uint8_t status, uint8_t data1, uint8_t data2) noexcept;
void PostLoggedChannelMessage(uint8_t status, uint8_t data1, uint8_t data2) noexcept;
// Main thread, engine stopped: the entries kept, and those that did not fit.
std::span<const MidiLogEntry> MidiLogEntries();
uint64_t MidiLogOverflow();
// Main thread: one line per entry, "buffer status data1 data2" with the bytes in hex, and a
// last line counting the entries that did not fit when there were any. False with a message.
bool WriteMidiLog(const std::string& path, std::string& message);
