// The renderer's input analysis and audio jobs: a sox-made sine fed as input, a pitch tracker
// on note output whose note the MIDI log shows and whose voice sounds one buffer later; a Copy
// zone's job carried out by the job tick; the options' errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/RenderProgram.h"

namespace {

bool HaveSox() { return RunProgram({"sox", "--version"}).status == 0; }

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

TEST_F(CommandLine, ATrackedNotePlaysTheMappedZoneOneBufferLater) {
  if (!HaveSox()) GTEST_SKIP() << "sox is not installed";
  ASSERT_EQ(RunProgram({"sox", "-n", "-r", "44100", "-b", "16", "-c", "2", Path("in.wav"), "synth",
                        "0.5", "sine", "441", "gain", "-6"})
                .status,
            0);
  const ProgramRun run = Render("--input " + Path("in.wav") +
                                " --follower-pair 1 --tracker 1:on=1,output=129 --buffer 512"
                                " --tail 0.1 --midi-log " + Path("log.txt") + " --out " +
                                Path("out.wav"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Buffer 0 estimates a tenth of 441 Hz (below 55 Hz: nothing); buffer 1 sends note 69 with
  // the velocity of level 16,422 / 258 = 63: 110 + 56 / 12 = 114.
  const std::vector<std::string> log = Lines(Path("log.txt"));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0], "1 90 45 72");
  const std::vector<uint8_t> image = ReadBytes(Path("out.wav"));
  ASSERT_GE(image.size(), 44u + 4 * 3 * 512);
  const auto heard = [&](int32_t buffer) {
    for (int32_t i = 0; i < 2 * 512; ++i) {
      const size_t at = 44 + 2 * (static_cast<size_t>(buffer) * 1024 + i);
      if (image[at] != 0 || image[at + 1] != 0) return true;
    }
    return false;
  };
  EXPECT_FALSE(heard(1)) << "the note is dispatched after buffer 1 is rendered";
  EXPECT_TRUE(heard(2));
}

// Key 60 plays the tone onto bus A; 0.2 s later key 61, a Copy zone from bus A ("Process"),
// copies the ring over the default region: the Sample Buffer then peaks at exactly 32000.
TEST_F(CommandLine, ACopyZoneCopiesBusAIntoTheSampleBufferAtTheNextJobTick) {
  const std::vector<uint8_t> song = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,
                                     'M', 'T', 'r', 'k', 0, 0, 0, 13, 0x00, 0x90, 60, 100,
                                     0x81, 0x40, 0x90, 61, 100, 0x00, 0xFF, 0x2F, 0x00};
  WriteFile("two.mid", song);
  const auto peak = [&](const std::string& arguments) {
    const ProgramRun run = Render(arguments + " --midi " + Path("two.mid") +
                                  " --tail 0.2 --write-buffer " + Path("buffer.wav"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::vector<uint8_t> image = ReadBytes(Path("buffer.wav"));
    int32_t most = 0;
    for (size_t at = 44; at + 1 < image.size(); at += 2) {
      const int32_t v = static_cast<int16_t>(image[at] | (image[at + 1] << 8));
      most = std::max(most, v < 0 ? -v : v);
    }
    return most;
  };
  EXPECT_EQ(peak("--zone type=0 --zone type=5 --map 0:1:60-60:1 --map 0:1:61-61:2"), 32000);
  EXPECT_EQ(peak("--zone type=0 --zone type=0 --map 0:1:60-60:1 --map 0:1:61-61:2"), 16383)
      << "without the Copy zone the tone stays as made";
}

TEST_F(CommandLine, FollowerAndTrackerOptionsAreChecked) {
  const char* bad[] = {
      "--follower 3:on=1",      "--follower 1:loud=1", "--tracker 0:output=129",
      "--tracker 1:output=x",   "--tracker 1",         "--follower-pair 5",
      "--follower-pair -1",     "--tracker 2:on=1,,",
  };
  for (const char* arguments : bad) {
    const ProgramRun run = Render(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments << "\n" << run.output;
  }
  EXPECT_EQ(Render("--follower 2:on=1,channel=99,threshold=-4 --tracker 2:lowestHz=300 "
                   "--follower-pair 0 --tail 0.01")
                .exitCode,
            0);
}

}  // namespace
