// The Standard MIDI File reader. Every length, count and byte is checked against what is
// left of the file before it is used; running status is kept across channel messages only.
#include "tools/SmfReader.h"

#include <algorithm>
#include <cstdio>

namespace {

// Reads a Standard MIDI File into one list of channel events timed in seconds. Read checks the
// header and walks the chunks, and ReadTrack collects each track's events and tempo changes by
// tick. Both lists are then sorted, and a single pass over them turns ticks into seconds. The
// first problem stops the reading, and its text goes back through Failure.
constexpr uint32_t kDefaultTempo = 500000;  // microseconds per quarter note

// A window on the file: `at` moves towards `end`, the end of the track chunk, and never passes it.
// Read makes sure `end` lies within `bytes`.
struct Cursor {
  std::span<const uint8_t> bytes;
  size_t at;
  size_t end;
};

// `order` is the place within the track. Together with tick and track it gives each entry a fixed
// position when the tracks are merged.
struct TimedEvent {
  uint64_t tick;
  int32_t track;
  int32_t order;
  SmfEvent event;
};

struct TempoChange {
  uint64_t tick;
  int32_t track;
  int32_t order;
  uint32_t microsecondsPerQuarter;
};

struct Failure {
  std::string text;
};

std::string Where(int32_t track, size_t offset) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "track %d, byte %zu: ", track, offset);
  return buffer;
}

// Does not check the range; callers make sure that four bytes are left from `at`.
uint32_t Big32(std::span<const uint8_t> b, size_t at) {
  return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

uint16_t Big16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] << 8 | b[at + 1]);
}

bool ReadByte(Cursor& c, uint8_t& byte) {
  if (c.at >= c.end) return false;
  byte = c.bytes[c.at++];
  return true;
}

// A variable-length quantity of at most 4 bytes.
bool ReadLength(Cursor& c, int32_t track, uint32_t& value, Failure& failure) {
  const size_t start = c.at;
  value = 0;
  for (int i = 0; i < 4; ++i) {
    uint8_t byte;
    if (!ReadByte(c, byte)) {
      failure.text = Where(track, start) + "truncated variable-length number";
      return false;
    }
    // Seven bits per byte, highest first, with the top bit saying that more follow: 0x81 0x48
    // gives 1 × 128 + 72 = 200. Four bytes hold at most 28 bits, so the value cannot overflow.
    value = value << 7 | (byte & 0x7F);
    if ((byte & 0x80) == 0) return true;
  }
  failure.text = Where(track, start) + "variable-length number longer than 4 bytes";
  return false;
}

int32_t DataBytesOf(uint8_t status) {
  const uint8_t kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// Takes the cursor by value, so Read moves to the next chunk by the chunk's length, however much
// of it was consumed here.
bool ReadTrack(Cursor c, int32_t track, std::vector<TimedEvent>& events,
               std::vector<TempoChange>& tempos, Failure& failure) {
  uint64_t tick = 0;
  uint8_t running = 0;
  int32_t order = 0;
  while (c.at < c.end) {
    uint32_t delta;
    if (!ReadLength(c, track, delta, failure)) return false;
    tick += delta;
    const size_t eventStart = c.at;
    uint8_t first;
    if (!ReadByte(c, first)) {
      failure.text = Where(track, eventStart) + "truncated event";
      return false;
    }
    if (first == 0xFF) {
      uint8_t type;
      uint32_t length;
      if (!ReadByte(c, type)) {
        failure.text = Where(track, eventStart) + "truncated meta event";
        return false;
      }
      if (!ReadLength(c, track, length, failure)) return false;
      // Compared with what is left instead of adding to `at`, so a huge length cannot wrap around.
      if (length > c.end - c.at) {
        failure.text = Where(track, eventStart) + "meta event runs past its track";
        return false;
      }
      // Whatever follows in the chunk is ignored.
      if (type == 0x2F) return true;  // end of track
      if (type == 0x51) {
        if (length != 3) {
          failure.text = Where(track, eventStart) + "tempo event of the wrong length";
          return false;
        }
        // Three bytes, highest first: 07 A1 20 is 500000, or 120 quarter notes a minute.
        const uint32_t tempo = uint32_t{c.bytes[c.at]} << 16 | uint32_t{c.bytes[c.at + 1]} << 8 |
                               c.bytes[c.at + 2];
        if (tempo == 0) {
          failure.text = Where(track, eventStart) + "tempo of 0";
          return false;
        }
        tempos.push_back({tick, track, order++, tempo});
      }
      c.at += length;
      // A meta event ends running status, so the next channel message has to bring its own status
      // byte.
      running = 0;
      continue;
    }
    if (first == 0xF0 || first == 0xF7) {
      uint32_t length;
      if (!ReadLength(c, track, length, failure)) return false;
      if (length > c.end - c.at) {
        failure.text = Where(track, eventStart) + "system exclusive runs past its track";
        return false;
      }
      c.at += length;
      running = 0;
      continue;
    }
    if (first >= 0xF0) {
      char text[64];
      std::snprintf(text, sizeof text, "status 0x%02X is not allowed in a file", first);
      failure.text = Where(track, eventStart) + text;
      return false;
    }
    uint8_t data[2] = {0, 0};
    int32_t taken = 0;
    if (first >= 0x80) {
      running = first;
    } else if (running == 0) {
      failure.text = Where(track, eventStart) + "data byte without a status";
      return false;
    } else {
      // Under running status the byte just read is already the first data byte. After 90 3C 64, a
      // following 3E 64 is another note-on for key 3E.
      data[taken++] = first;
    }
    const int32_t needed = DataBytesOf(running);
    while (taken < needed) {
      const size_t at = c.at;
      if (!ReadByte(c, data[taken])) {
        failure.text = Where(track, eventStart) + "truncated event";
        return false;
      }
      if (data[taken] >= 0x80) {
        failure.text = Where(track, at) + "data byte of 0x80 or more";
        return false;
      }
      ++taken;
    }
    // The time stays 0.0 until Read knows the tempo changes of all tracks. A message with one data
    // byte gets 0 as its second.
    events.push_back({tick, track, order++, {0.0, running, data[0], needed == 2 ? data[1] : uint8_t{0}}});
  }
  return true;
}

// Seconds per tick from the division word, for the tempo in effect.
double TickSeconds(uint16_t division, uint32_t tempo) {
  if (division & 0x8000) {
    // The high byte holds the frame rate as a negative number and the low byte the ticks per
    // frame: 0xE728 is 25 frames of 40 ticks, or 1 ms a tick. The tempo plays no part in this
    // form.
    const int32_t fps = -static_cast<int8_t>(division >> 8);
    const double rate = fps == 29 ? 29.97 : fps;
    return 1.0 / (rate * (division & 0xFF));
  }
  // Ticks per quarter note: at tempo 500000 and division 480 a tick lasts about 1.04 ms.
  return tempo / 1e6 / division;
}

// Refuses zero ticks in either form before TickSeconds divides by them.
bool CheckDivision(uint16_t division, Failure& failure) {
  if (division & 0x8000) {
    const int32_t fps = -static_cast<int8_t>(division >> 8);
    if ((fps != 24 && fps != 25 && fps != 29 && fps != 30) || (division & 0xFF) == 0) {
      failure.text = "header: SMPTE division with an unknown frame rate or no ticks";
      return false;
    }
    return true;
  }
  if (division == 0) {
    failure.text = "header: division of 0 ticks";
    return false;
  }
  return true;
}

bool Read(std::span<const uint8_t> bytes, SmfSong& song, Failure& failure) {
  if (bytes.size() < 14 || Big32(bytes, 0) != 0x4D546864) {  // "MThd"
    failure.text = "header: not a Standard MIDI File";
    return false;
  }
  const uint32_t headerLength = Big32(bytes, 4);
  // The size is at least 14 here, so the subtraction cannot wrap. A header longer than 6 bytes is
  // accepted and its extra bytes are skipped.
  if (headerLength < 6 || headerLength > bytes.size() - 8) {
    failure.text = "header: bad chunk length";
    return false;
  }
  const uint16_t format = Big16(bytes, 8);
  const uint16_t declared = Big16(bytes, 10);
  const uint16_t division = Big16(bytes, 12);
  if (format == 2) {
    failure.text = "header: format 2 files are not supported";
    return false;
  }
  if (format > 2 || declared == 0 || (format == 0 && declared != 1)) {
    failure.text = "header: bad format or track count";
    return false;
  }
  if (!CheckDivision(division, failure)) return false;

  std::vector<TimedEvent> events;
  std::vector<TempoChange> tempos;
  size_t at = 8 + headerLength;
  int32_t track = 0;
  while (track < declared) {
    // `at` never passes the end of the file, because each chunk's length is checked before it is
    // added; the subtraction therefore cannot wrap.
    if (bytes.size() - at < 8) {
      failure.text = Where(track, at) + "track chunk missing";
      return false;
    }
    const uint32_t length = Big32(bytes, at + 4);
    if (length > bytes.size() - at - 8) {
      failure.text = Where(track, at) + "bad chunk length";
      return false;
    }
    // Other kinds of chunk are stepped over and do not count towards the declared tracks.
    if (Big32(bytes, at) == 0x4D54726B) {  // "MTrk"
      if (!ReadTrack({bytes, at + 8, at + 8 + length}, track, events, tempos, failure)) {
        return false;
      }
      ++track;
    }
    at += 8 + length;
  }

  auto earlier = [](const auto& a, const auto& b) {
    if (a.tick != b.tick) return a.tick < b.tick;
    if (a.track != b.track) return a.track < b.track;
    return a.order < b.order;
  };
  std::stable_sort(events.begin(), events.end(), earlier);
  std::stable_sort(tempos.begin(), tempos.end(), earlier);

  double seconds = 0.0;
  uint64_t lastTick = 0;
  uint32_t tempo = kDefaultTempo;
  size_t nextTempo = 0;
  SmfSong read{format, track, {}};
  read.events.reserve(events.size());
  for (TimedEvent& e : events) {
    // Applies the tempo changes up to and including the event's tick, closing each stretch at the
    // tempo it was played in. At division 480, 960 ticks at 500000 take 1.0 s; after a change to
    // 250000, an event at tick 1440 falls at 1.25 s.
    while (nextTempo < tempos.size() && tempos[nextTempo].tick <= e.tick) {
      seconds += static_cast<double>(tempos[nextTempo].tick - lastTick) * TickSeconds(division, tempo);
      lastTick = tempos[nextTempo].tick;
      tempo = tempos[nextTempo].microsecondsPerQuarter;
      ++nextTempo;
    }
    e.event.seconds = seconds + static_cast<double>(e.tick - lastTick) * TickSeconds(division, tempo);
    read.events.push_back(e.event);
  }
  // The caller's song is replaced only after the whole file has been read.
  song = std::move(read);
  return true;
}

}  // namespace

bool ReadStandardMidiFile(std::span<const uint8_t> bytes, SmfSong& song, std::string& message) {
  Failure failure;
  if (Read(bytes, song, failure)) return true;
  message = failure.text;
  return false;
}
