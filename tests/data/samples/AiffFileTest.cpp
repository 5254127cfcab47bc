/*
 * Checks which sound files OpenSampleFile accepts and what it reports about them, and that written
 * files can be read elsewhere. Most images are built in memory from an AiffLayout, where each case
 * changes a detail or two of a valid file. Accepted files must be 16-bit, 44.1 kHz, mono or stereo
 * and uncompressed big-endian. When sox is installed, it serves as an independent writer and
 * reader; otherwise those tests are skipped.
 */
#include "data/samples/AiffFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/RecordingAlerts.h"
#include "tests/support/RunProgram.h"
#include "data/samples/SampleFiles.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"
#include "tests/support/TempFolder.h"

namespace {

bool HaveSox() { return RunProgram({"sox", "--version"}).status == 0; }

// AIFF numbers are big-endian, so the high byte goes first: 18 becomes 00 00 00 12 in hex.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v >> 8));
  b.push_back(static_cast<uint8_t>(v));
}
// Writes the bare characters with no length or closing zero, as chunk names need.
void PutText(std::vector<uint8_t>& b, const char* t) { b.insert(b.end(), t, t + std::strlen(t)); }

// 44,100 as an 80-bit float, written out by hand.
const uint8_t kRate44100[10] = {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0};
const uint8_t kRate48000[10] = {0x40, 0x0E, 0xBB, 0x80, 0, 0, 0, 0, 0, 0};
// An exponent of all ones with a non-zero fraction is not a number; the reader must refuse it as a
// rate.
const uint8_t kRateNaN[10] = {0x7F, 0xFF, 0xC0, 0, 0, 0, 0, 0, 0, 0};

// The defaults describe a valid mono file of four frames. Fields such as ssndSize and dataFrames
// let a header claim something other than what is stored.
struct AiffLayout {
  const char* form = "AIFF";
  const char* compression = "NONE";  // AIFC only
  uint16_t channels = 1;
  uint32_t frames = 4;
  int64_t dataFrames = -1;  // frames of sound actually stored; -1: all of them
  uint16_t bits = 16;
  const uint8_t* rate = kRate44100;
  uint32_t ssndOffset = 0;
  uint32_t ssndSize = 0;  // 0: the real size
  bool oddChunkFirst = false;
  bool commAfterSound = false;
};

// An AIFF image built byte by byte from the published layout.
std::vector<uint8_t> MakeAiff(const AiffLayout& s) {
  const bool aifc = std::strcmp(s.form, "AIFC") == 0;
  std::vector<uint8_t> comm, sound, odd;
  PutText(comm, "COMM");
  // Chunk sizes leave out their own 8-byte header: 2 + 4 + 2 + 10 = 18, and AIFF-C adds 4 for the
  // compression and 2 for the empty name.
  Put32(comm, aifc ? 24 : 18);
  Put16(comm, s.channels);
  Put32(comm, s.frames);
  Put16(comm, s.bits);
  comm.insert(comm.end(), s.rate, s.rate + 10);
  if (aifc) {
    PutText(comm, s.compression);
    comm.push_back(0);  // empty Pascal name
    comm.push_back(0);  // padding
  }
  // Based on the stored frames, not the claimed ones, so a case can claim 0x40000000 frames
  // without building gigabytes.
  const uint32_t soundBytes =
      static_cast<uint32_t>(s.dataFrames < 0 ? s.frames : s.dataFrames) * s.channels * 2;
  PutText(sound, "SSND");
  // The 8 counts the offset and block size fields that come before the sound.
  Put32(sound, s.ssndSize ? s.ssndSize : 8 + s.ssndOffset + soundBytes);
  Put32(sound, s.ssndOffset);
  Put32(sound, 0);
  // Filler that looks unlike the samples, which start at 0x0100.
  sound.resize(sound.size() + s.ssndOffset, 0xEE);
  for (uint32_t i = 0; i < soundBytes / 2; ++i) Put16(sound, static_cast<uint16_t>(0x0100 + i));
  if (s.oddChunkFirst) {
    PutText(odd, "ANNO");
    // The size is the true 3; the pad byte is not counted, so a reader has to skip it by itself.
    // The chunk takes 8 + 3 + 1 = 12 bytes.
    Put32(odd, 3);
    PutText(odd, "abc");
    odd.push_back(0);  // pad byte
  }
  std::vector<uint8_t> body;
  PutText(body, s.form);
  body.insert(body.end(), odd.begin(), odd.end());
  if (s.commAfterSound) {
    body.insert(body.end(), sound.begin(), sound.end());
    body.insert(body.end(), comm.begin(), comm.end());
  } else {
    body.insert(body.end(), comm.begin(), comm.end());
    body.insert(body.end(), sound.begin(), sound.end());
  }
  std::vector<uint8_t> file;
  PutText(file, "FORM");
  // Counts the form type and all chunks but not these first 8 bytes, so the body must be complete
  // first.
  Put32(file, static_cast<uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

}  // namespace

TEST(AiffFile, HexFixturesAcceptedOrRefused) {
  TempFolder dir;
  struct Case { const char* what; AiffLayout location; bool accepted; int32_t offset; };
  std::vector<Case> cases;
  // The sound starts after the 12-byte FORM header, the 26-byte COMM chunk and 16 bytes of SSND
  // header and fields, at 54.
  cases.push_back({"plain AIFF", {}, true, 12 + 26 + 16});
  { AiffLayout s; s.form = "AIFC"; cases.push_back({"AIFF-C NONE", s, true, 12 + 32 + 16}); }
  { AiffLayout s; s.form = "AIFC"; s.compression = "twos"; cases.push_back({"AIFF-C twos", s, true, 12 + 32 + 16}); }
  { AiffLayout s; s.form = "AIFC"; s.compression = "sowt"; cases.push_back({"AIFF-C sowt", s, false, 0}); }
  { AiffLayout s; s.form = "AIFC"; s.compression = "ima4"; cases.push_back({"AIFF-C ima4", s, false, 0}); }
  { AiffLayout s; s.oddChunkFirst = true; cases.push_back({"odd chunk padded", s, true, 12 + 12 + 26 + 16}); }
  { AiffLayout s; s.commAfterSound = true; s.channels = 2; cases.push_back({"COMM after SSND", s, true, 12 + 16}); }
  { AiffLayout s; s.ssndOffset = 6; cases.push_back({"SSND offset inside", s, true, 12 + 26 + 16 + 6}); }
  { AiffLayout s; s.ssndOffset = 6; s.ssndSize = 10; cases.push_back({"SSND offset past its chunk", s, false, 0}); }
  { AiffLayout s; s.frames = 0x40000000; s.dataFrames = 4; cases.push_back({"frames x 2 past 31 bits", s, false, 0}); }
  { AiffLayout s; s.frames = 1000; s.ssndSize = 8 + 2000; cases.push_back({"frames past the file", s, false, 0}); }
  { AiffLayout s; s.rate = kRate48000; cases.push_back({"48 kHz", s, false, 0}); }
  { AiffLayout s; s.rate = kRateNaN; cases.push_back({"rate NaN", s, false, 0}); }
  { AiffLayout s; s.bits = 8; cases.push_back({"8 bits", s, false, 0}); }
  { AiffLayout s; s.channels = 3; cases.push_back({"3 channels", s, false, 0}); }
  for (const Case& c : cases) {
    auto image = MakeAiff(c.location);
    // The headers agree with each other on 2000 bytes of sound, so only the file's real length can
    // show that half of it is gone.
    if (std::string(c.what) == "frames past the file") image.resize(image.size() - 1000);
    WriteBytes(dir.Path("t.aif"), image);
    SampleFileInfo info;
    // A marker that no reader would report: a refused file must leave it in place.
    info.channels = -7;
    EXPECT_EQ(OpenSampleFile(dir.File("t.aif"), info), c.accepted) << c.what;
    if (c.accepted) {
      EXPECT_TRUE(info.isAIFF) << c.what;
      EXPECT_EQ(info.channels, c.location.channels) << c.what;
      // Counts the bytes of one channel, two per frame, so stereo does not double it.
      EXPECT_EQ(info.bytesPerChannel, static_cast<int32_t>(c.location.frames * 2)) << c.what;
      EXPECT_EQ(info.dataOffset, c.offset) << c.what;
    } else {
      EXPECT_EQ(info.channels, -7) << c.what;
    }
  }
}

TEST(AiffFile, DamagedAndForeignContent) {
  TempFolder dir;
  auto good = MakeAiff({});
  std::vector<std::pair<const char*, std::vector<uint8_t>>> cases;
  cases.push_back({"not AIFF at all", Bytes("plain text that is long enough to read")});
  cases.push_back({"header only", std::vector<uint8_t>(good.begin(), good.begin() + 12)});
  // 30 bytes reach past the COMM header but hold only 10 of its 18 data bytes.
  cases.push_back({"COMM cut short", std::vector<uint8_t>(good.begin(), good.begin() + 30)});
  {
    auto b = good;
    // The size is in bytes 4 to 7 of the chunk; setting the last two makes it 65535.
    b[12 + 7] = 0xFF; b[12 + 6] = 0xFF;  // COMM size runs far past the file
    cases.push_back({"chunk past end of file", b});
  }
  {
    auto b = good;
    const size_t ssnd = 12 + 26;
    // The high byte of the offset, which makes it 0x7F000000.
    b[ssnd + 8] = 0x7F;  // SSND offset far past the file
    cases.push_back({"SSND offset past end of file", b});
  }
  {
    auto b = good;
    b.resize(12 + 26);  // no SSND
    cases.push_back({"no SSND", b});
  }
  for (const auto& [what, bytes] : cases) {
    WriteBytes(dir.Path("x.aif"), bytes);
    SampleFileInfo info;
    EXPECT_FALSE(OpenSampleFile(dir.File("x.aif"), info)) << what;
  }
  // The name rule is case-sensitive: "X.AIF" is judged by content, and AIFF content passes.
  WriteBytes(dir.Path("X.AIF"), good);
  SampleFileInfo info;
  EXPECT_TRUE(OpenSampleFile(dir.File("X.AIF"), info));
}

TEST(AiffFile, WaveFilesRaiseTheNotYetAvailableAlert) {
  TempFolder dir;
  ScopedRecordingAlerts alerts;
  // The length is passed because the text contains zero bytes, which would otherwise end it early.
  WriteBytes(dir.Path("take.wav"), Bytes(std::string("RIFF\x24\0\0\0WAVEfmt ", 16)));
  SampleFileInfo info;
  EXPECT_FALSE(OpenSampleFile(dir.File("take.wav"), info));
  ASSERT_EQ(alerts->notYetAvailable.size(), 1u);
  EXPECT_EQ(alerts->notYetAvailable[0], "take.wav");
}

TEST(AiffFile, ExtendedRates) {
  EXPECT_EQ(ReadExtended80(kRate44100), 44100.0);
  EXPECT_EQ(ReadExtended80(kRate48000), 48000.0);
  uint8_t b[10];
  // Writing must give the same ten bytes that reading accepts, not merely a close rate.
  WriteExtended80(44100.0, b);
  EXPECT_EQ(std::memcmp(b, kRate44100, 10), 0);
  // The exponent 0x4002 - 0x3FFF is 3 and the mantissa is exactly 1, so the value is 2 to the
  // power 3.
  const uint8_t eight[10] = {0x40, 0x02, 0x80, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(ReadExtended80(eight), 8.0);
}

TEST(AiffFile, SoxFilesAcceptedOrRefused) {
  if (!HaveSox()) GTEST_SKIP() << "sox is not installed";
  TempFolder dir;
  const struct { const char* name; std::vector<std::string> format; int channels; bool accepted; } cases[] = {
      {"mono.aif", {"-r", "44100", "-b", "16", "-c", "1"}, 1, true},
      {"stereo.aif", {"-r", "44100", "-b", "16", "-c", "2"}, 2, true},
      {"none.aifc", {"-r", "44100", "-b", "16", "-c", "2", "-e", "signed-integer"}, 2, true},
      {"rate48.aif", {"-r", "48000", "-b", "16", "-c", "1"}, 1, false},
      {"eight.aif", {"-r", "44100", "-b", "8", "-c", "1"}, 1, false},
      {"three.aif", {"-r", "44100", "-b", "16", "-c", "3"}, 3, false},
  };
  for (const auto& c : cases) {
    // The input takes the output's rate so that 1000 samples stay 1000 samples.
    std::vector<std::string> args = {"sox", "-r", c.format[1], "-n"};
    args.insert(args.end(), c.format.begin(), c.format.end());
    args.push_back(dir.Path(c.name));
    // The trailing s counts samples instead of seconds, which fixes the expected size at 1000 x 2
    // bytes per channel.
    for (const char* a : {"synth", "1000s", "sine", "440", "gain", "-3"}) args.push_back(a);
    ASSERT_EQ(RunProgram(args).status, 0) << c.name;
    SampleFileInfo info;
    ASSERT_EQ(OpenSampleFile(dir.File(c.name), info), c.accepted) << c.name;
    if (!c.accepted) continue;
    EXPECT_EQ(info.channels, c.channels) << c.name;
    EXPECT_EQ(info.bytesPerChannel, 2000) << c.name;
    // The sound at the data offset is what sox itself dumps as raw big-endian samples.
    const std::string raw = dir.Path(std::string(c.name) + ".raw");
    ASSERT_EQ(RunProgram({"sox", dir.Path(c.name), "-t", "raw", "-e", "signed-integer", "-b", "16",
                          "-B", raw}).status, 0);
    const auto file = ReadBytes(dir.Path(c.name));
    const auto expected = ReadBytes(raw);
    ASSERT_EQ(expected.size(), size_t(2000 * c.channels)) << c.name;
    // Must stop the test on failure, since the comparison below would read past the end of the
    // file.
    ASSERT_LE(size_t(info.dataOffset) + expected.size(), file.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), file.begin() + info.dataOffset)) << c.name;
  }
}

TEST(AiffFile, SoxReadsOurFiles) {
  if (!HaveSox()) GTEST_SKIP() << "sox is not installed";
  TempFolder dir;
  std::vector<int16_t> frames;
  for (int i = 0; i < 3000; ++i) {
    // Left runs from -10000 up to 10993 and right from 0 down to -14995. Both stay within 16 bits,
    // and their different slopes would expose swapped channels.
    frames.push_back(static_cast<int16_t>(i * 7 - 10000));
    frames.push_back(static_cast<int16_t>(-i * 5));
  }
  int fd = -1;
  ASSERT_EQ(CreateFileExclusive(dir.File("out.aif"), fd), kNoErr);
  ASSERT_EQ(WriteAiffFile(fd, frames, 2), kNoErr);
  // Closed before sox opens the same file by its path.
  CloseFile(fd);
  EXPECT_EQ(RunProgram({"sox", "--i", "-r", dir.Path("out.aif")}).out, "44100\n");
  EXPECT_EQ(RunProgram({"sox", "--i", "-c", dir.Path("out.aif")}).out, "2\n");
  // sox counts samples per channel, so the 6000 interleaved values are 3000.
  EXPECT_EQ(RunProgram({"sox", "--i", "-s", dir.Path("out.aif")}).out, "3000\n");
  ASSERT_EQ(RunProgram({"sox", dir.Path("out.aif"), "-t", "raw", "-e", "signed-integer", "-b", "16",
                        "-B", dir.Path("out.raw")}).status, 0);
  const auto raw = ReadBytes(dir.Path("out.raw"));
  ASSERT_EQ(raw.size(), frames.size() * 2);
  for (size_t i = 0; i < frames.size(); ++i)
    ASSERT_EQ(static_cast<int16_t>((raw[2 * i] << 8) | raw[2 * i + 1]), frames[i]) << i;
}
