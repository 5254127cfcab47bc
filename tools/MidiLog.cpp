// The MIDI log of the offline render.
#include "tools/MidiLog.h"

#include <cstdio>
#include <vector>

#include "midi/queues/MidiDoors.h"

namespace {

// Keeps a bounded record of posted MIDI events in memory and writes it out as text afterwards.
// StartMidiLog sets the capacity, SetMidiLogBuffer stamps the entries that follow, and the two
// posting functions log an event before they pass it on. All of this shares plain globals without
// a lock, so calls must not overlap.
std::vector<MidiLogEntry> gEntries;  // reserved up front: logging never allocates
int64_t gBuffer = 0;
uint64_t gOverflow = 0;

void Log(uint8_t status, uint8_t data1, uint8_t data2) noexcept {
  if (gEntries.size() < gEntries.capacity()) {
    gEntries.push_back({gBuffer, status, data1, data2});
  } else if (gEntries.capacity() > 0) {
    // A capacity of 0 means the log is off, so nothing counts as lost then.
    ++gOverflow;
  }
}

}  // namespace

void StartMidiLog(size_t capacity) {
  // A fresh vector gives up the old capacity, which clear() would keep and Log would go on using
  // as its limit.
  gEntries = std::vector<MidiLogEntry>();
  gEntries.reserve(capacity);
  gBuffer = 0;
  gOverflow = 0;
}

void SetMidiLogBuffer(int64_t buffer) noexcept { gBuffer = buffer; }

void PostLoggedNote(uint8_t status, uint8_t data1, uint8_t data2) noexcept {
  Log(status, data1, data2);
  PostNote(status, data1, data2);
}

void PostLoggedChannelMessage(uint8_t status, uint8_t data1, uint8_t data2) noexcept {
  Log(status, data1, data2);
  PostChannelMessage(status, data1, data2);
}

std::span<const MidiLogEntry> MidiLogEntries() { return gEntries; }

uint64_t MidiLogOverflow() { return gOverflow; }

bool WriteMidiLog(const std::string& path, std::string& message) {
  FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    message = "cannot write " + path;
    return false;
  }
  for (const MidiLogEntry& e : gEntries)
    std::fprintf(file, "%lld %02X %02X %02X\n", static_cast<long long>(e.buffer), e.status,
                 e.data1, e.data2);
  if (gOverflow > 0)
    std::fprintf(file, "not logged: %llu\n", static_cast<unsigned long long>(gOverflow));
  if (std::fclose(file) != 0) {
    message = "cannot write " + path;
    return false;
  }
  return true;
}
