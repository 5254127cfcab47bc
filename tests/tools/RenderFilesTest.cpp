// The renderer's files: sample files in the Sample Buffer (sox-made AIFF), Load and DynL zones
// playing Sample Library files through the players, a WAV input recorded through a Rec. zone
// and the Sample Buffer written back, and input files refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/RenderProgram.h"
#include "tools/RenderSession.h"
#include "tools/SampleLoad.h"

namespace {

bool HaveSox() { return RunProgram({"sox", "--version"}).status == 0; }

// A sox-made sine AIFF of `frames` frames, 16 bits.
bool MakeAiff(const std::string& path, const char* channels, const char* rate, int frames) {
  return RunProgram({"sox", "-r", rate, "-n", "-r", rate, "-b", "16", "-c", channels, path, "synth",
                     std::to_string(frames) + "s", "sine", "300", "sine", "710", "gain", "-2"})
             .status == 0;
}

// The file's samples as sox itself reads them, interleaved.
std::vector<int16_t> SoxSamples(const std::string& path) {
  const std::string raw = path + ".raw";
  if (RunProgram({"sox", path, "-t", "raw", "-e", "signed-integer", "-b", "16", "-B", raw})
          .status != 0)
    return {};
  const std::vector<uint8_t> bytes = ReadBytes(raw);
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>((bytes[2 * i] << 8) | bytes[2 * i + 1]);
  }
  return samples;
}

void Little(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void Tag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// The bytes of a literal, NULs included.
template <size_t N>
std::vector<uint8_t> Literal(const char (&text)[N]) {
  return std::vector<uint8_t>(text, text + N - 1);
}

struct WavShape {
  uint16_t channels = 2;
  uint32_t rate = 44100;
  uint16_t bits = 16;
  uint32_t fmtSize = 16;
  int64_t dataSizeExtra = 0;  // added to the data chunk's stated size
};

// A WAV image of 16-bit `samples` (interleaved), its header as `shape` says; a LIST chunk
// stands before the format chunk, as some writers put it.
std::vector<uint8_t> MakeWav(const WavShape& shape, const std::vector<int16_t>& samples) {
  std::vector<uint8_t> body;
  Tag(body, "WAVE");
  Tag(body, "LIST");
  Little(body, 5, 4);
  Tag(body, "INFO");
  Little(body, 'x', 2);  // the odd size's last byte and its pad byte
  Tag(body, "fmt ");
  Little(body, shape.fmtSize, 4);
  std::vector<uint8_t> format;
  const uint16_t block = static_cast<uint16_t>(shape.channels * shape.bits / 8);
  Little(format, 1, 2);
  Little(format, shape.channels, 2);
  Little(format, shape.rate, 4);
  Little(format, shape.rate * block, 4);
  Little(format, block, 2);
  Little(format, shape.bits, 2);
  for (uint32_t i = 0; i < shape.fmtSize; ++i) body.push_back(i < format.size() ? format[i] : 0);
  Tag(body, "data");
  Little(body, static_cast<uint32_t>(2 * samples.size() + shape.dataSizeExtra), 4);
  for (int16_t s : samples) Little(body, static_cast<uint16_t>(s), 2);
  std::vector<uint8_t> image;
  Tag(image, "RIFF");
  Little(image, static_cast<uint32_t>(body.size()), 4);
  image.insert(image.end(), body.begin(), body.end());
  return image;
}

// Input sample k of channel c: distinct values whose scaled value × 32760 / 32768 is never
// within float rounding of a whole number, so truncation has one answer.
int16_t InputSample(int32_t k, int32_t c) {
  int32_t s = (k * 523 + c * 9001) % 60000 - 30000;
  const auto awkward = [](int32_t v) {
    const int32_t r = (v < 0 ? -v : v) % 4096;
    return r != 0 && (r < 9 || r > 4087);
  };
  while (awkward(s)) s += 16;
  return static_cast<int16_t>(s);
}

// Note on, key 60, velocity 127 at time 0, never released (format 0).
const std::vector<uint8_t> kHeldNote = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,
                                        'M', 'T', 'r', 'k', 0, 0, 0, 8, 0x00, 0x90, 60, 127,
                                        0x00, 0xFF, 0x2F, 0x00};

struct SampleFiles : ::testing::Test {
  void SetUp() override {
    if (!HaveSox()) GTEST_SKIP() << "sox is not installed";
  }
  TempFolder dir;
};

}  // namespace

TEST_F(SampleFiles, AFileLandsAtItsFrameOnBothChannelsAndIsCutAtTheBufferEnd) {
  const struct {
    const char* channels;
    int32_t frame;
  } cases[] = {{"1", 0}, {"2", 1000}, {"2", 87000}, {"1", 86900}};
  for (const auto& c : cases) {
    const std::string path = dir.Path(std::string("s") + c.channels + ".aif");
    ASSERT_TRUE(MakeAiff(path, c.channels, "44100", 2000));
    const std::vector<int16_t> file = SoxSamples(path);
    const int32_t channels = c.channels[0] - '0';
    ASSERT_EQ(file.size(), 2000u * channels);
    SampleFileInfo info;
    std::string message;
    ASSERT_TRUE(CheckSampleFile(path, info, message)) << message;
    RenderOptions options;
    options.sampleFrame = c.frame;
    options.writeBufferPath = dir.Path("unused.wav");
    options.tailSeconds = 0.01;
    RenderMaterial material;
    material.sample = &info;
    RenderResult result;
    ASSERT_TRUE(RenderSong(options, SmfSong{0, 1, {}}, material, result, message)) << message;
    ASSERT_EQ(result.sampleBuffer.size(), 2u * 88200);
    for (int32_t f = 0; f < 88200; ++f) {
      const int32_t k = f - c.frame;
      const bool inFile = k >= 0 && k < 2000;
      const int16_t left = inFile ? file[static_cast<size_t>(channels * k)] : 0;
      const int16_t right = inFile ? file[static_cast<size_t>(channels * k + channels - 1)] : 0;
      ASSERT_EQ(result.sampleBuffer[2 * f], left) << c.channels << "@" << c.frame << " " << f;
      ASSERT_EQ(result.sampleBuffer[2 * f + 1], right) << c.channels << "@" << c.frame << " " << f;
    }
  }
}

TEST_F(SampleFiles, AZoneOverTheFilePlaysItsFrames) {
  const std::string path = dir.Path("st.aif");
  ASSERT_TRUE(MakeAiff(path, "2", "44100", 3000));
  const std::vector<int16_t> file = SoxSamples(path);
  ASSERT_EQ(file.size(), 6000u);
  SampleFileInfo info;
  std::string message;
  ASSERT_TRUE(CheckSampleFile(path, info, message)) << message;
  RenderOptions options;
  options.sampleFrame = 500;  // the default zone covers the frames loaded
  options.bufferFrames = 64;
  options.unison = true;
  options.tailSeconds = 0.05;
  RenderMaterial material;
  material.sample = &info;
  RenderResult result;
  ASSERT_TRUE(RenderSong(options, SmfSong{0, 1, {{0.0, 0x90, 60, 127}}}, material, result, message))
      << message;
  // One buffer late; past the attack's buffer every frame is the file's at full gain, within
  // a third of one 16-bit step (the float gains of the voice).
  ASSERT_GE(result.samples.size(), 2u * 2176);
  for (size_t i = 64; i < 2112; ++i) {
    ASSERT_NEAR(result.samples[2 * (64 + i)], file[2 * i] / 32767.0, 1e-5) << i;
    ASSERT_NEAR(result.samples[2 * (64 + i) + 1], file[2 * i + 1] / 32767.0, 1e-5) << i;
  }
}

// The first stereo frame that is not silent.
template <typename Sample>
size_t FirstSound(const std::vector<Sample>& samples) {
  size_t i = 0;
  while (i < samples.size() / 2 && samples[2 * i] == 0 && samples[2 * i + 1] == 0) ++i;
  return i;
}

TEST_F(SampleFiles, LoadAndDynLZonesPlayLibraryFilesThroughThePlayers) {
  const std::string path = dir.Path("lib.aif");
  ASSERT_TRUE(MakeAiff(path, "2", "44100", 20000));
  const std::vector<int16_t> file = SoxSamples(path);
  ASSERT_EQ(file.size(), 40000u);
  struct Case {
    const char* what;
    std::vector<ZoneFieldSetting> zone;
    int32_t velocity;
    int32_t gain;    // the players' volume byte
    size_t frames;   // frames of the file that play
  };
  const Case cases[] = {
      {"a streaming Load zone: its whole buffers at the velocity",
       {{"type", "2"}, {"loadFileNumber", "1"}, {"playStereoFile", "1"}}, 100, 100, 16384},
      // The list ends once the file is in, and the one-shot fades out from its next buffer:
      // at 256-frame device buffers six one-shot buffers play whole before that.
      {"a DynL zone in Listen mode: the file as it loads",
       {{"type", "3"}, {"start", "1000"}, {"dynMode", "1"}, {"dynListen", "1"}, {"dynSlot1", "1"}},
       90, 90, 12288},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RenderOptions options;
    options.librarySamples = {path};
    options.zones = {c.zone};
    options.bufferFrames = 256;
    options.tailSeconds = 0.6;
    RenderResult result;
    std::string message;
    ASSERT_TRUE(RenderSong(options, SmfSong{0, 1, {{0.0, 0x90, 60, static_cast<uint8_t>(c.velocity)}}},
                           RenderMaterial{}, result, message))
        << message;
    const size_t onset = FirstSound(result.samples) - FirstSound(file);
    ASSERT_LT(onset, 1024u);
    ASSERT_GE(result.samples.size(), 2 * (onset + c.frames));
    const double gain = c.gain / 128.0 / 32767.0;
    for (size_t i = 0; i < c.frames; ++i) {
      ASSERT_NEAR(result.samples[2 * (onset + i)], file[2 * i] * gain, 1e-6) << i;
      ASSERT_NEAR(result.samples[2 * (onset + i) + 1], file[2 * i + 1] * gain, 1e-6) << i;
    }
  }
}

TEST_F(CommandLine, ARefusedSampleFileGetsTheProgramsMessageAndExits2) {
  if (!HaveSox()) GTEST_SKIP() << "sox is not installed";
  ASSERT_TRUE(MakeAiff(Path("fast.aif"), "2", "48000", 1000));
  const ProgramRun run = Render("--sample " + Path("fast.aif") + "@10 --out " + Path("out.wav"));
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find(Path("fast.aif") + ": Wrong Sample Format! One or more of the found "
                            "samples were not 44.1 kHz, 16 bits."),
            std::string::npos)
      << run.output;
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(CommandLine, InputRecordedThroughARecZoneIsWhatWriteBufferWrites) {
  WriteFile("held.mid", kHeldNote);
  for (const uint16_t channels : {2, 1}) {
    std::vector<int16_t> input;
    for (int32_t k = 0; k < 4000; ++k) {
      for (int32_t c = 0; c < channels; ++c) input.push_back(InputSample(k, c));
    }
    WavShape shape;
    shape.channels = channels;
    WriteFile("in.wav", MakeWav(shape, input));
    const ProgramRun run = Render("--input " + Path("in.wav") + " --zone type=1 --midi " +
                                  Path("held.mid") + " --buffer 64 --tail 0.05 --write-buffer " +
                                  Path("buffer.wav"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // 1 + 2205 frames: 35 buffers. The note starts its voice after buffer 0; buffer 1 records
    // input frames 64.. into frames 0.. fading in, buffers 2 to 34 at full level.
    const std::vector<uint8_t> image = ReadBytes(Path("buffer.wav"));
    ASSERT_EQ(image.size(), 44u + 4 * 88200);
    const auto sample = [&](int32_t frame, int32_t c) {
      const size_t at = 44 + 4 * static_cast<size_t>(frame) + 2 * static_cast<size_t>(c);
      return static_cast<int16_t>(image[at] | (image[at + 1] << 8));
    };
    for (int32_t f = 64; f < 34 * 64; ++f) {
      for (int32_t c = 0; c < 2; ++c) {
        const int32_t s = InputSample(64 + f, channels == 2 ? c : 0);
        ASSERT_EQ(sample(f, c), s * 32760 / 32768) << channels << " channels, frame " << f;
      }
    }
  }
}

TEST_F(CommandLine, MalformedInputFilesAreRefusedWithExit2) {
  const std::vector<int16_t> sound(200, 1000);
  WavShape shortFormat;
  shortFormat.fmtSize = 14;
  WavShape fastRate;
  fastRate.rate = 48000;
  WavShape eightBit;
  eightBit.bits = 8;
  WavShape threeChannels;
  threeChannels.channels = 3;
  WavShape pastEnd;
  pastEnd.dataSizeExtra = 2;
  const struct {
    std::vector<uint8_t> image;
    const char* says;
  } cases[] = {
      {MakeWav(shortFormat, sound), "the fmt chunk is too short"},
      {MakeWav(fastRate, sound), "48000 Hz; only 44100 Hz is taken"},
      {MakeWav(eightBit, sound), "not 16-bit PCM"},
      {MakeWav(threeChannels, sound), "3 channels; only 1 or 2 are taken"},
      {MakeWav(pastEnd, sound), "chunk 'data' at byte 50 runs past the end of the file"},
      {MakeWav(WavShape{}, std::vector<int16_t>(201, 5)), "the data chunk does not hold whole frames"},
      {Literal("RIFF\x04\x00\x00\x00WAVE"), "no fmt chunk"},
      {Literal("FORM\x04\x00\x00\x00" "AIFF"), "not a WAV file"},
  };
  for (const auto& c : cases) {
    WriteFile("bad.wav", c.image);
    const ProgramRun run =
        Render("--input " + Path("bad.wav") + " --write-buffer " + Path("buffer.wav"));
    EXPECT_EQ(run.exitCode, 2) << c.says;
    EXPECT_NE(run.output.find(Path("bad.wav") + ": " + c.says), std::string::npos)
        << c.says << ": " << run.output;
    EXPECT_EQ(Entries(), 1u) << c.says;
  }
}
