/*
 * Builds Sound Designer II files in a temporary folder and checks what OpenSampleFile makes of
 * them. One file is written by the program and read back. The others pair a filler data fork from
 * MakeSd2 with a resource fork from ForkWith, or with a patched copy of BuildSd2ResourceFork, so
 * that the resources alone decide the result. The last test leaves the format aside and runs
 * ReadMonoAsStereo over raw big-endian samples, with a full file, a short file and a short buffer.
 */
#include "data/samples/Sd2Resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/samples/SampleConversion.h"
#include "data/samples/SampleFiles.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"
#include "platform/files/Sidecar.h"
#include "tests/support/TempFolder.h"

namespace {

// A Pascal string: a length byte, then the text without a terminator, so "2" becomes 01 32. The
// length must fit one byte, so the text may have at most 255 characters.
std::vector<uint8_t> Str(const std::string& t) {
  std::vector<uint8_t> b(t.size() + 1);
  b[0] = static_cast<uint8_t>(t.size());
  std::memcpy(b.data() + 1, t.data(), t.size());
  return b;
}

constexpr uint32_t kStr = 0x53545220;  // 'STR '

// A Sound Designer II file: raw data fork and a sidecar with type 'Sd2f' and `fork`.
void MakeSd2(const TempFolder& dir, const std::string& name, size_t dataBytes,
             const std::vector<uint8_t>* fork) {
  // The filler value plays no part; the tests look at the length, which comes back as
  // bytesPerChannel times channels.
  WriteBytes(dir.Path(name), std::vector<uint8_t>(dataBytes, 0x11));
  Sidecar s;
  s.hasFinderInfo = true;
  // Finder info starts with the four-character type, followed by the four-character creator.
  std::memcpy(s.finderInfo.data(), "Sd2fSd2a", 8);
  // A null `fork` leaves the sidecar without a resource fork, while a pointer to an empty vector
  // marks one as present with no bytes in it. The mono test needs both.
  if (fork) {
    s.hasResourceFork = true;
    s.resourceFork = *fork;
  }
  ASSERT_EQ(WriteSidecar(dir.File(name), s), kNoErr);
}

// An empty text leaves its resource out altogether, so "" in a case means that the resource is
// missing, not that it holds an empty string.
std::vector<uint8_t> ForkWith(const std::string& size, const std::string& rate, const std::string& channels) {
  std::vector<ForkResource> r;
  if (!size.empty()) r.push_back({kStr, 1000, "sample-size", Str(size)});
  if (!rate.empty()) r.push_back({kStr, 1001, "sample-rate", Str(rate)});
  if (!channels.empty()) r.push_back({kStr, 1002, "channels", Str(channels)});
  return BuildResourceFork(r);
}

}  // namespace

TEST(Sd2File, StereoRoundTrip) {
  TempFolder dir;
  std::vector<int16_t> frames;
  // The counter wraps once it passes 32,767, which does no harm because the samples are checked at
  // frame 1000 only. Left and right have opposite signs, so swapped channels would show.
  for (int i = 0; i < 250000; ++i) {
    frames.push_back(static_cast<int16_t>(i));
    frames.push_back(static_cast<int16_t>(-i));
  }
  int fd = -1;
  ASSERT_EQ(CreateFileExclusive(dir.File("Rec 001"), fd), kNoErr);
  ASSERT_EQ(WriteSamplesBigEndian(fd, frames), kNoErr);
  CloseFile(fd);
  ASSERT_EQ(WriteSd2Resources(dir.File("Rec 001")), kNoErr);
  SampleFileInfo info;
  ASSERT_TRUE(OpenSampleFile(dir.File("Rec 001"), info));
  EXPECT_EQ(info.channels, 2);
  EXPECT_EQ(info.bytesPerChannel, 500000);  // 1,000,000 data bytes
  EXPECT_FALSE(info.isAIFF);
  EXPECT_EQ(info.dataOffset, 0);
  EXPECT_EQ(info.file, dir.File("Rec 001"));
  const auto bytes = ReadBytes(dir.Path("Rec 001"));
  ASSERT_EQ(bytes.size(), 1000000u);
  // A frame takes four bytes, left sample first, so frame 1000 starts at byte 4000.
  EXPECT_EQ(bytes[4 * 1000 + 0], 0x03);  // frame 1000 left = 1000 = 0x03E8, big-endian
  EXPECT_EQ(bytes[4 * 1000 + 1], 0xE8);
  EXPECT_EQ(bytes[4 * 1000 + 2], 0xFC);  // right = -1000 = 0xFC18
  EXPECT_EQ(bytes[4 * 1000 + 3], 0x18);
}

TEST(Sd2File, TheResourcesWeWriteReadAsTheirTexts) {
  std::vector<ForkResource> r;
  ASSERT_TRUE(ParseResourceFork(BuildSd2ResourceFork(), r));
  ASSERT_EQ(r.size(), 3u);
  const struct { int16_t id; const char* name; const char* text; } expected[] = {
      {1000, "sample-size", "2"}, {1001, "sample-rate", "44100.000000"}, {1002, "channels", "2"}};
  // Compared by index, so the order of the resources is checked along with their contents.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(r[i].type, kStr);
    EXPECT_EQ(r[i].id, expected[i].id);
    EXPECT_EQ(r[i].name, expected[i].name);
    // The comparison covers the length byte and the total size, so padding or a terminator after
    // the text would fail.
    EXPECT_EQ(r[i].data, Str(expected[i].text));
  }
}

// `result` is the channel count expected, or 0 for a refusal. The sample size is in bytes, so "2"
// passes and "16" does not. Blanks around a number are accepted, but a trailing letter, or the
// letter O in "4410O", spoils it.
TEST(Sd2File, ResourceTextsDecideTheFile) {
  TempFolder dir;
  const struct { const char* size; const char* rate; const char* channels; int result; } cases[] = {
      {"2", "44100.000000", "2", 2}, {"2", "44100.0", "1", 1},   {"2", " 44100 ", "2", 2},
      {"2", "44.1", "2", 0},         {"2", "44100x", "2", 0},    {"2", "", "2", 0},
      {"2", "44100", "4", 0},        {"2", "44100", "", 0},      {"", "44100", "2", 0},
      {"16", "44100", "2", 0},       {"2", "44100", "12", 0},    {"2", "4410O", "1", 0},
  };
  for (const auto& c : cases) {
    const auto fork = ForkWith(c.size, c.rate, c.channels);
    MakeSd2(dir, "take", 1000, &fork);
    SampleFileInfo info;
    const bool ok = OpenSampleFile(dir.File("take"), info);
    EXPECT_EQ(ok, c.result != 0) << c.size << "/" << c.rate << "/" << c.channels;
    if (ok) {
      EXPECT_EQ(info.channels, c.result);
      // The same 1000 data bytes give 500 per channel in stereo and 1000 in mono.
      EXPECT_EQ(info.bytesPerChannel, 1000 / c.result);
    }
  }
}

// With the type present but no resources to tell the channels, the whole data fork counts as one
// channel.
TEST(Sd2File, NoResourceForkReadsAsMonoAndNoTypeIsRefused) {
  TempFolder dir;
  MakeSd2(dir, "no fork", 1000, nullptr);
  const std::vector<uint8_t> empty;
  MakeSd2(dir, "empty fork", 1000, &empty);
  for (const char* name : {"no fork", "empty fork"}) {
    SampleFileInfo info;
    ASSERT_TRUE(OpenSampleFile(dir.File(name), info)) << name;
    EXPECT_EQ(info.channels, 1) << name;
    EXPECT_EQ(info.bytesPerChannel, 1000) << name;
  }
  // Without any sidecar a raw file has no type and cannot be told from any other file.
  WriteBytes(dir.Path("bare"), std::vector<uint8_t>(1000, 0));
  SampleFileInfo info;
  EXPECT_FALSE(OpenSampleFile(dir.File("bare"), info));
}

// Each case breaks one part of a good fork while the data fork stays usable. The file must then be
// refused, not read as mono the way a file with no fork is.
TEST(Sd2File, DamagedForksAreRefused) {
  TempFolder dir;
  const std::vector<uint8_t> good = BuildSd2ResourceFork();
  // Offsets inside the fork as we write it: map at 256 + data, type list at map + 28.
  const size_t mapAt = (size_t{good[4]} << 24) | (size_t{good[5]} << 16) | (size_t{good[6]} << 8) | good[7];
  const size_t typeList = mapAt + 28;
  // The type list opens with a two-byte count, and the single type 'STR ' has an eight-byte entry,
  // so the references begin 10 bytes in. In a reference the name offset is at byte 2 and the data
  // offset at byte 5.
  const size_t refs = typeList + 10;
  std::vector<std::pair<const char*, std::vector<uint8_t>>> cases;
  // A fork's header is 16 bytes long, so 10 bytes cut it in the middle.
  cases.push_back({"cut header", std::vector<uint8_t>(good.begin(), good.begin() + 10)});
  cases.push_back({"cut map", std::vector<uint8_t>(good.begin(), good.end() - 20)});
  { auto b = good; b[4] = 0x7F; cases.push_back({"map offset past the fork", b}); }
  { auto b = good; b[8] = 0x7F; cases.push_back({"data length past the fork", b}); }
  { auto b = good; b[mapAt + 24] = 0x7F; cases.push_back({"type list outside the map", b}); }
  { auto b = good; b[typeList + 1] = 0x40; cases.push_back({"type count past the map", b}); }
  { auto b = good; b[typeList + 6] = 0x00; b[typeList + 7] = 0x50; b[typeList + 5] = 0xFF;
    // Counts are stored less one: 0x0050 announces 81 references of 12 bytes, 972 bytes in all,
    // far more than this map holds.
    cases.push_back({"resource count past the map", b}); }
  { auto b = good; b[refs + 2] = 0x7F; cases.push_back({"name offset outside", b}); }
  { auto b = good; b[refs + 5] = 0x7F; cases.push_back({"data offset outside", b}); }
  { auto b = good; b[256] = 0x7F; cases.push_back({"resource length past its data", b}); }
  { auto b = good; b[256 + 4] = 200; cases.push_back({"Str255 longer than its data", b}); }
  for (const auto& [what, fork] : cases) {
    MakeSd2(dir, "take", 1000, &fork);
    SampleFileInfo info;
    EXPECT_FALSE(OpenSampleFile(dir.File("take"), info)) << what;
  }
}

TEST(ReadMonoAsStereo, SpreadsWholeChunksAndTheRemainder) {
  TempFolder dir;
  std::vector<uint8_t> data;
  for (int i = 0; i < 20000; ++i) {
    // Runs from -30000 to 29997 without wrapping, and no two frames share a value, so a frame lost
    // or repeated at a chunk border shows up.
    const uint16_t v = static_cast<uint16_t>(i * 3 - 30000);
    data.push_back(static_cast<uint8_t>(v >> 8));
    data.push_back(static_cast<uint8_t>(v));
  }
  WriteBytes(dir.Path("mono"), data);
  // Two samples more than 20,000 stereo frames need; their 77 reveals a write past the end.
  std::vector<int16_t> out(2 * 20000 + 2, 77);
  int fd = -1;
  ASSERT_EQ(OpenForReading(dir.File("mono"), fd), kNoErr);
  // The length is in bytes of the mono file: 40,000 bytes are 20,000 frames, which become 40,000
  // samples in `out`.
  ASSERT_EQ(ReadMonoAsStereo(fd, 40000, out), kNoErr);
  CloseFile(fd);
  for (int i = 0; i < 20000; ++i) {
    const auto expected = static_cast<int16_t>(static_cast<uint16_t>(i * 3 - 30000));
    ASSERT_EQ(out[2 * i], expected) << i;
    ASSERT_EQ(out[2 * i + 1], expected) << i;
  }
  EXPECT_EQ(out[40000], 77);  // nothing past the 20,000 frames

  // A file that ends early keeps every frame it held, the part of the last chunk included.
  WriteBytes(dir.Path("short"), std::vector<uint8_t>(data.begin(), data.begin() + 20000));
  // Clears the result of the first read, so that the frames found below must come from the short
  // file.
  std::fill(out.begin(), out.end(), 77);
  ASSERT_EQ(OpenForReading(dir.File("short"), fd), kNoErr);
  EXPECT_EQ(ReadMonoAsStereo(fd, 40000, out), kEofErr);
  CloseFile(fd);
  // The file's 20,000 bytes hold frames 0 to 9999. The last one, -3, must arrive in spite of the
  // error, and frame 10,000 must stay untouched.
  EXPECT_EQ(out[2 * 9999 + 1], static_cast<int16_t>(static_cast<uint16_t>(9999 * 3 - 30000)));
  EXPECT_EQ(out[2 * 10000], 77);

  // No room for the frames: nothing read.
  std::vector<int16_t> small(100, 77);
  ASSERT_EQ(OpenForReading(dir.File("mono"), fd), kNoErr);
  // 202 bytes are 101 frames and need 202 samples, but the buffer has 100.
  EXPECT_EQ(ReadMonoAsStereo(fd, 202, small), kParamErr);
  CloseFile(fd);
  EXPECT_EQ(small[0], 77);
}
