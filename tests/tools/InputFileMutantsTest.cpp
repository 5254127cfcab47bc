// The renderer's input readers on every cut and on mutants of small valid files: a Standard
// MIDI File (two tracks, a tempo change, running status, a SysEx) and a WAV written by the
// renderer's own writer. Each is read or refused with a message, and what is read holds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/Mutants.h"
#include "tests/support/TempFolder.h"
#include "tools/AudioFileWriter.h"
#include "tools/SmfReader.h"
#include "tools/WavReader.h"

namespace {

// Format 1 at 96 ticks per quarter: a tempo track, and a track of notes in running status.
const std::vector<uint8_t> kSong = {
    'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0, 96,
    'M', 'T', 'r', 'k', 0, 0, 0, 18,
    0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // 500,000 us per quarter
    0x60, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90,  // then 250,000
    0x00, 0xFF, 0x2F, 0x00,
    'M', 'T', 'r', 'k', 0, 0, 0, 25,
    0x00, 0x90, 60, 100, 0x30, 64, 90,     // two notes on, the second in running status
    0x00, 0xF0, 0x03, 0x7E, 0x01, 0xF7,    // a SysEx between them and their ends
    0x81, 0x00, 0x80, 60, 0, 0x00, 64, 0,  // both off after 128 ticks
    0x00, 0xFF, 0x2F, 0x00};

// Header and chunk words of the song: the header's length, format, track count and division,
// each track's length, the tempo and SysEx lengths and the deltas.
const std::vector<MutantField> kSongFields = {
    {4, 4},  {8, 2},  {10, 2}, {12, 2}, {18, 4}, {22, 1}, {25, 1}, {29, 1}, {32, 1}, {36, 1},
    {44, 4}, {48, 1}, {52, 1}, {55, 1}, {57, 1}, {61, 1}, {62, 1}, {66, 1}, {69, 1}};

bool ReadSong(const std::vector<uint8_t>& bytes, MutantTally& tally) {
  SmfSong song{0, 0, {}};
  std::string message;
  if (!ReadStandardMidiFile(bytes, song, message)) {
    EXPECT_FALSE(message.empty());
    ++tally.refused;
    return true;
  }
  ++tally.whole;
  double last = 0.0;
  for (const SmfEvent& e : song.events) {
    if (!std::isfinite(e.seconds) || e.seconds < last) return false;
    if ((e.status & 0x80) == 0 || e.status >= 0xF0 || e.data1 > 127 || e.data2 > 127) return false;
    last = e.seconds;
  }
  return song.format == 0 || song.format == 1;
}

}  // namespace

TEST(SmfMutants, EveryCutAndMutantIsReadInOrderOrRefusedWithAMessage) {
  SmfSong song{0, 0, {}};
  std::string message;
  ASSERT_TRUE(ReadStandardMidiFile(kSong, song, message)) << message;
  ASSERT_EQ(song.events.size(), 4u);
  MutantTally tally;
  for (const size_t length : CutLengths(kSong.size()))
    ASSERT_TRUE(ReadSong({kSong.begin(), kSong.begin() + length}, tally)) << length;
  Mutator mutator(52);
  for (int i = 0, n = MutantCount(100000); i < n; ++i)
    ASSERT_TRUE(ReadSong(mutator.Next(kSong, kSongFields), tally)) << "mutant " << i;
  std::printf("%s\n", tally.Line("standard midi file").c_str());
}

TEST(WavMutants, EveryCutAndMutantIsReadWithinItsSizeOrRefusedWithAMessage) {
  TempFolder dir;
  std::vector<float> tone(2 * 40);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<float>(i % 7) / 8.0f - 0.4f;
  std::string message;
  ASSERT_TRUE(WriteAudioFile(dir.Path("in.wav"), OutputFormat::Wav16, tone, message)) << message;
  const std::vector<uint8_t> image = ReadBytes(dir.Path("in.wav"));
  // RIFF size, fmt size, format tag, channels, rate, byte rate, block align, bits, data size.
  const std::vector<MutantField> fields = {{4, 4, true},  {16, 4, true}, {20, 2, true},
                                           {22, 2, true}, {24, 4, true}, {28, 4, true},
                                           {32, 2, true}, {34, 2, true}, {40, 4, true}};
  MutantTally tally;
  const auto read = [&](const std::vector<uint8_t>& bytes) {
    std::vector<float> stereo;
    std::string why;
    if (!ReadWavImage(bytes, stereo, why)) {
      ++tally.refused;
      return !why.empty() && stereo.empty();
    }
    ++tally.whole;
    // Two floats a frame, never more frames than the image holds bytes for.
    if (stereo.size() % 2 != 0 || stereo.size() > bytes.size()) return false;
    for (const float s : stereo)
      if (!(s >= -1.0f && s < 1.0f)) return false;
    return true;
  };
  for (const size_t length : CutLengths(image.size()))
    ASSERT_TRUE(read({image.begin(), image.begin() + length})) << length;
  Mutator mutator(52);
  for (int i = 0, n = MutantCount(100000); i < n; ++i)
    ASSERT_TRUE(read(mutator.Next(image, fields))) << "mutant " << i;
  std::printf("%s\n", tally.Line("wav input").c_str());
}
