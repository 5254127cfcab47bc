// The Standard MIDI File reader on small hand-made files.
#include "tools/SmfReader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The 14 bytes of a header chunk: the id, a length of 6, then three 16-bit numbers, high byte
// first.
Bytes Header(uint16_t format, uint16_t tracks, uint16_t division) {
  return {'M', 'T', 'h', 'd', 0, 0, 0, 6, static_cast<uint8_t>(format >> 8),
          static_cast<uint8_t>(format), static_cast<uint8_t>(tracks >> 8),
          static_cast<uint8_t>(tracks), static_cast<uint8_t>(division >> 8),
          static_cast<uint8_t>(division)};
}

// The length is taken from the body, so a case that needs a wrong one spells out its chunk by
// hand. After a Header the chunk starts at byte 14 and its body at 14 + 8 = 22.
Bytes Track(const Bytes& body) {
  const uint32_t n = static_cast<uint32_t>(body.size());
  Bytes t{'M', 'T', 'r', 'k', static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16),
          static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)};
  t.insert(t.end(), body.begin(), body.end());
  return t;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Delta time 0 and the end-of-track event. Wrapped by Track it takes 12 bytes, so a second track
// would start at 14 + 12 = 26.
const Bytes kEnd{0x00, 0xFF, 0x2F, 0x00};

}  // namespace

// Delta times are variable-length numbers: 0x81 0x40 is 1 x 128 + 64 = 192 ticks. The last note on
// carries its own status byte because SysEx and meta events end running status.
TEST(SmfReader, FormatZeroWithRunningStatus) {
  // 96 ticks per quarter at the default 120 bpm: one tick is 1/192 s.
  const Bytes file = Join({Header(0, 1, 96), Track({0x00, 0x90, 60, 100,  // note on
                                                    0x60, 62, 90,        // running status
                                                    0x81, 0x40, 0x80, 60, 0,  // 192 ticks
                                                    0x00, 0xC1, 5,       // program change
                                                    0x00, 0xF0, 0x02, 0x7E, 0xF7,  // SysEx skipped
                                                    0x00, 0xFF, 0x01, 0x01, 'x',   // text skipped
                                                    0x00, 0x91, 1, 2, 0x00, 0xFF, 0x2F, 0x00})});
  SmfSong song{};
  std::string message;
  ASSERT_TRUE(ReadStandardMidiFile(file, song, message)) << message;
  EXPECT_EQ(song.format, 0);
  // A program change has one data byte, so its second is expected as 0.
  const struct {
    double seconds;
    uint8_t status, d1, d2;
  } expected[] = {{0.0, 0x90, 60, 100}, {0.5, 0x90, 62, 90}, {1.5, 0x80, 60, 0},
                  {1.5, 0xC1, 5, 0}, {1.5, 0x91, 1, 2}};
  ASSERT_EQ(song.events.size(), std::size(expected));
  for (size_t i = 0; i < song.events.size(); ++i) {
    EXPECT_DOUBLE_EQ(song.events[i].seconds, expected[i].seconds) << i;
    EXPECT_EQ(song.events[i].status, expected[i].status) << i;
    EXPECT_EQ(song.events[i].data1, expected[i].d1) << i;
    EXPECT_EQ(song.events[i].data2, expected[i].d2) << i;
  }
}

// Time is summed piece by piece across tempo changes: the note at tick 192 comes after 0.5 s at
// the old tempo and 0.25 s at the new one, where a single tempo for the whole file would give 1 s
// or 0.5 s.
TEST(SmfReader, ATempoChangeInOneTrackMovesTheEventsOfAnother) {
  // Track 0: the tempo doubles (250,000 us per quarter) at tick 96. Track 1: notes at ticks
  // 0, 96 and 192, and one at 96 that must follow track 0's events at that tick.
  const Bytes file = Join({Header(1, 2, 96),
                           Track({0x60, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90, 0x00, 0xFF, 0x2F, 0x00}),
                           Track({0x00, 0x90, 60, 1, 0x60, 0x90, 61, 1, 0x60, 0x90, 62, 1,
                                  0x00, 0xFF, 0x2F, 0x00})});
  SmfSong song{};
  std::string message;
  ASSERT_TRUE(ReadStandardMidiFile(file, song, message)) << message;
  EXPECT_EQ(song.tracks, 2);
  ASSERT_EQ(song.events.size(), 3u);
  EXPECT_DOUBLE_EQ(song.events[0].seconds, 0.0);
  EXPECT_DOUBLE_EQ(song.events[1].seconds, 0.5);   // 96 ticks at 120 bpm
  EXPECT_DOUBLE_EQ(song.events[2].seconds, 0.75);  // then 96 ticks at 240 bpm
  EXPECT_EQ(song.events[2].data1, 62);
}

TEST(SmfReader, SmpteDivisionCountsTicksPerFrame) {
  const Bytes file = Join({Header(0, 1, 0xE728), Track({0x81, 0x70, 0x90, 60, 1, 0x00, 0xFF, 0x2F, 0x00})});
  SmfSong song{};
  std::string message;
  ASSERT_TRUE(ReadStandardMidiFile(file, song, message)) << message;
  ASSERT_EQ(song.events.size(), 1u);
  EXPECT_DOUBLE_EQ(song.events[0].seconds, 240.0 / (25.0 * 40.0));  // 25 fps, 40 ticks
}

TEST(SmfReader, EachBadFileIsRefusedWithWhereItWent) {
  const struct {
    const char* name;
    Bytes file;
    // Part of the message. Byte numbers count from the start of the file: a bad data byte is named
    // at its own place, 25, but an event cut short at its status byte, 23.
    const char* says;
  } cases[] = {
      {"magic", Join({Bytes{'M', 'T', 'h', 'x', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96}, Track(kEnd)}), "not a Standard MIDI File"},
      {"header length", Join({Bytes{'M', 'T', 'h', 'd', 0, 0, 1, 0, 0, 0, 0, 1, 0, 96}}), "bad chunk length"},
      {"format 2", Join({Header(2, 1, 96), Track(kEnd)}), "format 2"},
      {"format 0 with two tracks", Join({Header(0, 2, 96), Track(kEnd), Track(kEnd)}), "track count"},
      {"zero division", Join({Header(0, 1, 0), Track(kEnd)}), "division"},
      {"track chunk length", Join({Header(0, 1, 96), Bytes{'M', 'T', 'r', 'k', 0, 0, 0, 9, 0, 0xFF, 0x2F, 0}}), "track 0, byte 14: bad chunk length"},
      {"missing track", Join({Header(1, 2, 96), Track(kEnd)}), "track 1, byte 26: track chunk missing"},
      {"long number", Join({Header(0, 1, 96), Track({0x81, 0x81, 0x81, 0x81, 0x00, 0x90, 1, 1})}), "track 0, byte 22: variable-length number longer"},
      {"data byte", Join({Header(0, 1, 96), Track({0x00, 0x90, 60, 0x80})}), "track 0, byte 25: data byte of 0x80"},
      {"no status", Join({Header(0, 1, 96), Track({0x00, 60, 1})}), "track 0, byte 23: data byte without a status"},
      {"truncated", Join({Header(0, 1, 96), Track({0x00, 0x90, 60})}), "track 0, byte 23: truncated event"},
      {"status in a file", Join({Header(0, 1, 96), Track({0x00, 0xF8})}), "track 0, byte 23: status 0xF8"},
      {"meta too long", Join({Header(0, 1, 96), Track({0x00, 0xFF, 0x01, 0x05, 'a'})}), "runs past its track"},
      {"running status after meta", Join({Header(0, 1, 96), Track({0x00, 0x90, 1, 1, 0x00, 0xFF, 0x01, 0x00, 0x00, 2, 2})}), "data byte without a status"},
  };
  for (const auto& c : cases) {
    // Sevens stand for the caller's old song; a reader that stored the header's format before
    // refusing the file would overwrite them.
    SmfSong song{7, 7, {}};
    std::string message;
    EXPECT_FALSE(ReadStandardMidiFile(c.file, song, message)) << c.name;
    EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
    EXPECT_EQ(song.format, 7) << c.name;  // unchanged
  }
}
