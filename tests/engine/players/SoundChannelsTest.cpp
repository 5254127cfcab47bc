// The three players together: nothing allocated on the audio thread while they all play, and
// disposal at quit that takes players never made and a missing memory block.
#include "data/records/ZoneRecord.h"
#include "engine/EngineControl.h"
#include "engine/loading/ZoneLoads.h"
#include "engine/memory/AudioMemory.h"
#include "engine/players/OneShot.h"
#include "engine/players/Preview.h"
#include "engine/players/SoundChannels.h"
#include "engine/voices/ZoneRequests.h"
#include "platform/files/FileOps.h"
#include "platform/realtime/EngineLock.h"
#include "tests/engine/players/PlayerFixture.h"
#include "tests/support/AllocationTripwire.h"

namespace {

using SoundChannelsTest = PlayerFixture;

TEST_F(SoundChannelsTest, ThePlayersAllocateNothingOnTheAudioThread) {
  WriteBytes(folder.Path("raw"), SoundBytes(30000, 2));
  int fd = -1;
  ASSERT_EQ(OpenForReading(folder.File("raw"), fd), 0);
  PreviewStereoFile(fd, 30000 * 4, 127);
  WriteAiff("stream", 60000, 2);
  ZoneRecord zone{};
  zone.play.type = 2;
  zone.playStereoFile = 1;
  zone.loadFile = Entry("stream");
  LoadSampleIntoZone(0, 127, &zone);
  ZoneRecord dynZone{};  // a DynL zone with no files: its list ends at the first tick
  dynZone.play.type = 3;
  gZoneRequest.zone = &dynZone;
  gZoneRequest.velocity = 127;
  gZoneRequest.active.store(1);
  gOneShot.loadedBytes.store(1 << 30);
  StartOneShot(0, 1, 0);

  const RealtimeWork realtimeBefore = TakeRealtimeWork();
  std::vector<float> out;
  out.reserve(2 * 200 * kFrames);
  for (int i = 0; i < 100; ++i) RenderWithJobs(2, out);
  RenderWithJobs(20, out);
  ExpectNoRealtimeWorkSince(realtimeBefore);
  EXPECT_EQ(gPreviewActive.load(), 0);  // played to its end and stopped by the jobs
}

TEST_F(SoundChannelsTest, DisposalTakesPlayersNeverMadeAndNoMemory) {
  ShutDownAudio();
  EXPECT_EQ(gAudioRunning.load(), 0);
  DisposeSoundChannels();
  EXPECT_EQ(gAudioMemory, nullptr);
  EXPECT_FALSE(gPreviewPlayer.made);
  DisposeSoundChannels();  // again: nothing made, no memory block
  EXPECT_EQ(gAudioMemory, nullptr);
  ASSERT_TRUE(CreateSoundChannels());
}

}  // namespace
