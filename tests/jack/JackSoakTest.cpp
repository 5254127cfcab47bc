// The soak's 30-second form: the engine on the dummy server at 64 frames, 128 voices over a
// zone of every play mode, a seeded MIDI stream from a second client, the Setup saved and its
// Zones library loaded again every 10 s. It must not crash, allocate or free on the audio
// thread, or grow in memory; xruns, dropped buffers and the load are printed, not judged, as a
// busy machine makes them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "bench/soak/SoakRun.h"

TEST(JackSoak, ThirtySecondsOfPlayAndReloadsKeepMemoryFlatAndTheAudioThreadAllocationFree) {
  SoakOptions options;
  options.seconds = 30.0;
  options.reloadSeconds = 10.0;
  SoakReport report;
  std::string message;
  const bool ran = RunSoak(options, report, message);
  std::printf("%s", SoakReportText(report).c_str());
  ASSERT_TRUE(ran) << message;
  EXPECT_EQ(report.realtimeAllocations, 0u);
  EXPECT_GE(report.reloads, 3);
  EXPECT_GT(report.cycles, 0u);
  EXPECT_GT(report.peakVoices, 64);
  // Flat: what a reload allocates comes back; a few MB of allocator slack at most.
  EXPECT_LT(report.residentEndKb - report.residentStartKb, 8 * 1024);
  if (report.xruns > 0 || report.droppedBuffers > 0)
    std::printf("note: %u xruns and %u dropped buffers (targets on a quiet machine: 0)\n",
                report.xruns, report.droppedBuffers);
}
