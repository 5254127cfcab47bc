// A checked reader of Standard MIDI Files, formats 0 and 1: the channel messages of every
// track merged into one list in time order, with times in seconds from the tempo map.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct SmfEvent {
  double seconds;
  uint8_t status;
  uint8_t data1;
  uint8_t data2;  // 0 for messages with one data byte
};

struct SmfSong {
  int32_t format;  // 0 or 1
  int32_t tracks;
  std::vector<SmfEvent> events;  // by tick, then track, then order in the track
};

// Reads `bytes`. False with a message naming the track and byte offset (or the header) when
// the file is not one this reader takes; `song` is then unchanged.
bool ReadStandardMidiFile(std::span<const uint8_t> bytes, SmfSong& song, std::string& message);
