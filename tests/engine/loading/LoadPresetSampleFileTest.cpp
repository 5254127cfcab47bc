// A Preset's linked file applied to the Sample Buffer in its four modes, and its failures.
#include "data/libraries/Libraries.h"
#include "data/records/Memory.h"
#include "data/records/PresetRecord.h"
#include "data/samples/SampleBufferSize.h"
#include "engine/loading/ZoneLoads.h"
#include "engine/memory/AudioMemory.h"
#include "tests/engine/loading/LoadFixture.h"

namespace {

// An index from 0 into gPresets. LoadPresetSampleFile takes a number from 1, hence kSlot + 1 in
// the calls.
constexpr int32_t kSlot = 5;

struct LoadPresetSampleFileTest : LoadFixture {
  void SetUp() override {
    LoadFixture::SetUp();
    // Zeroed memory, so the Preset has no linked file until a test sets one.
    preset = static_cast<PresetRecord*>(AllocClear(sizeof(PresetRecord)));
    gPresets[kSlot] = preset;
    gEditedPresetNumber = kSlot;
  }
  void TearDown() override {
    // The global table lets go of the record before it is freed, so it does not keep a dangling
    // pointer.
    gPresets[kSlot] = nullptr;
    gEditedPresetNumber = 0;
    FreeMemory(preset);
    LoadFixture::TearDown();
  }
  PresetRecord* preset = nullptr;
};

// Three blocks of 1,024 frames: sound, silence, sound.
std::vector<int16_t> BlocksWithASilentMiddle(int32_t channels) {
  std::vector<int16_t> samples = PlayerFixture::SoundFrames(3072, channels);
  // Samples are interleaved, so frame positions are multiplied by the channel count: in stereo,
  // samples 2048 to 4095 are silenced.
  std::fill(samples.begin() + 1024 * channels, samples.begin() + 2048 * channels, int16_t{0});
  return samples;
}

// Loads the same sound, silence, sound pattern in modes 1 to 3 and works out for each frame
// whether it should come from the file or keep what the buffer held.
TEST_F(LoadPresetSampleFileTest, ModesReplaceCopySoundAndFillSilence) {
  struct Case {
    const char* what;
    int32_t mode;
    int32_t channels;
    bool bufferBlockOneSilent;  // the buffer's second block holds silence before the load
  };
  const Case cases[] = {
      {"replace, stereo", 1, 2, false},
      {"replace, mono", 1, 1, false},
      {"copy sound skips the silent block", 2, 2, false},
      {"copy sound, mono", 2, 1, false},
      {"fill silence fills only the silent block", 3, 2, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    // Sample 2048 is frame 1024, and 2,048 samples are 1,024 frames, so this is exactly the
    // buffer's second block.
    if (c.bufferBlockOneSilent) std::fill_n(gSampleBuffer + 2048, 2048, int16_t{0});
    // A name of its own for each case, p0 to p4, keeps one case's file and entry from serving
    // another.
    const std::string name = "p" + std::to_string(n++);
    WriteAiffSamples(name, BlocksWithASilentMiddle(c.channels), c.channels);
    preset->sampleFile = Entry(name);
    // Set to 0 so that the 3072 checked below must come from this load.
    gSampleBufferEnd = 0;
    LoadPresetSampleFile(kSlot + 1, c.mode);
    EXPECT_TRUE(StatusSays("Done filling buffer", name));
    EXPECT_EQ(gSampleBufferEnd, 3072);
    // Runs one block past the file's 3,072 frames, where the buffer must keep its fill.
    for (int64_t k = 0; k < 4096; ++k) {
      const bool silentInFile = k >= 1024 && k < 2048;
      // For mono, channels - 1 is 0, so both sides expect the one channel.
      int16_t left = Sound(k, 0), right = Sound(k, c.channels - 1);
      if (silentInFile) left = right = 0;
      const int16_t before = c.bufferBlockOneSilent && k >= 1024 && k < 2048 ? 0 : kFill;
      // Mode 1 takes all of the file's frames. Mode 2 leaves out its silent block, so frames 1024
      // to 2047 keep 77. Mode 3 leaves the first and third blocks alone, because the buffer holds
      // no silence there.
      bool copied = k < 3072;
      if (c.mode == 2) copied = copied && !silentInFile;
      if (c.mode == 3) copied = silentInFile;
      ASSERT_TRUE(copied ? FrameIs(k, left, right) : FrameIs(k, before, before)) << k;
    }
  }
}

TEST_F(LoadPresetSampleFileTest, ClearingNeedsNoFileAndFailuresKeepTheBuffer) {
  // Mode 4 works although the Preset has no linked file.
  LoadPresetSampleFile(kSlot + 1, 4);
  EXPECT_TRUE(StatusSays("Sample buffer cleared", ""));
  for (int64_t k = 0; k < gSampleFrames; ++k) ASSERT_TRUE(FrameIs(k, 0, 0)) << k;

  Reset();
  // In mode 1 the missing link is a failure, shown as "?" since there is no file name to give.
  LoadPresetSampleFile(kSlot + 1, 1);
  EXPECT_TRUE(StatusSays("Could not fill buffer", "?"));
  WriteAiff("lost", 100, 2);
  preset->sampleFile = Entry("lost");
  // The flag alone refuses the load: the file was written just above and does exist.
  preset->sampleFile->missing = 1;
  LoadPresetSampleFile(kSlot + 1, 1);
  EXPECT_TRUE(StatusSays("Could not fill buffer", "lost"));
  // Cleared so that the negative size is the sole reason for the next failure.
  preset->sampleFile->missing = 0;
  preset->sampleFile->bytesPerChannel = -2;  // a record that describes no sound
  LoadPresetSampleFile(kSlot + 1, 1);
  EXPECT_TRUE(StatusSays("Could not fill buffer", "lost"));
  // Checked after all three failures, so none of them wrote a frame.
  for (int64_t k = 0; k < gSampleFrames; ++k) ASSERT_TRUE(FrameIs(k, kFill, kFill)) << k;
}

TEST_F(LoadPresetSampleFileTest, AFileLongerThanTheBufferFillsItExactly) {
  WriteAiff("long", gSampleFrames + 500, 1);
  preset->sampleFile = Entry("long");
  LoadPresetSampleFile(kSlot + 1, 1);
  EXPECT_EQ(gSampleBufferEnd, gSampleFrames);
  // The file is mono, so the last frame that fits carries the same sample on both sides.
  EXPECT_TRUE(FrameIs(gSampleFrames - 1, Sound(gSampleFrames - 1, 0), Sound(gSampleFrames - 1, 0)));
  // The 500 extra frames must be dropped, not written beyond the end.
  EXPECT_EQ(gSampleBuffer[2 * int64_t{gSampleFrames}], pastEnd[0]);
}

}  // namespace
