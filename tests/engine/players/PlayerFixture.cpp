// The player fixture.
#include "tests/engine/players/PlayerFixture.h"

#include "data/hooks/StatusLine.h"
#include "data/libraries/LibraryRecordReaders.h"
#include "data/records/Memory.h"
#include "data/samples/AiffFile.h"
#include "data/samples/LocateMissingSampleFile.h"
#include "data/samples/SampleFiles.h"
#include "engine/EngineControl.h"
#include "engine/loading/LoadJobs.h"
#include "engine/loading/ZoneLoads.h"
#include "engine/players/DiskStream.h"
#include "engine/players/OneShot.h"
#include "engine/players/Preview.h"
#include "engine/players/PreviewMemory.h"
#include "engine/players/SoundChannels.h"
#include "engine/voices/ZoneRequests.h"
#include "platform/files/FileOps.h"

// Gives a test a running engine with the sound players and takes it down again; the helpers
// between turn a computed sound into files and library entries and collect what the device plays.
// A typical path is to write a file, make its entry, start a player, render, and compare with the
// same formula. The players' globals outlive a test, so teardown resets them once audio has
// stopped.
void PlayerFixture::SetUp() {
  EngineFixture::SetUp();
  ASSERT_TRUE(CreateSoundChannels());
  StartEngine({1, {2}}, kFrames);
  StartLoadJobs();
}

void PlayerFixture::TearDown() {
  // Audio stops first, so that no render still reads the channels and entries released below.
  StopAudio();
  AbandonZoneSampleList();
  DisposeSoundChannels();
  gPreviewDone.store(0);
  ClearStreamStopRequests();
  gZoneRequest.active.store(0);
  // A test may have pointed this at a record on its own stack.
  gZoneRequest.zone = nullptr;
  gOneShot.loadedBytes.store(0);
  SetPreviewMemoryCeiling(0);
  for (SampleFileRecord* e : entries) FreeSampleFileRecord(e);
  EngineFixture::TearDown();
}

void PlayerFixture::Render(int32_t buffers, std::vector<float>& out) {
  for (int32_t b = 0; b < buffers; ++b) {
    ASSERT_EQ(RenderOfflineBuffers(1), 1);
    const AudioBuffer& buffer = OfflineOutputList().buffers[0];
    out.insert(out.end(), buffer.data, buffer.data + 2 * buffer.frames);
  }
}

void PlayerFixture::RenderWithJobs(int32_t buffers, std::vector<float>& out) {
  for (int32_t b = 0; b < buffers; ++b) {
    // One buffer per round gives the jobs a turn every 256 frames; plain Render runs none, which
    // is how a test makes the reader fall behind.
    Render(1, out);
    RunPlayerJobs();
    RunZoneLoadRequests();
  }
}

bool PlayerFixture::StatusSays(const std::string& what, const std::string& name) {
  const std::string text = TakeStatusMessage() ? gStatusText : "";
  const bool says = text.find(what) != std::string::npos && text.find(name) != std::string::npos;
  if (!says) ADD_FAILURE() << "status \"" << text << "\"";
  return says;
}

std::vector<int16_t> PlayerFixture::SoundFrames(int32_t frames, int32_t channels) {
  std::vector<int16_t> samples;
  for (int32_t k = 0; k < frames; ++k) {
    for (int32_t c = 0; c < channels; ++c) samples.push_back(Sound(k, c));
  }
  return samples;
}

std::vector<uint8_t> PlayerFixture::SoundBytes(int32_t frames, int32_t channels) {
  std::vector<uint8_t> bytes;
  for (int16_t s : SoundFrames(frames, channels)) {
    // High byte first: -10000 is 0xD8F0 and gives D8, F0.
    bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
    bytes.push_back(static_cast<uint8_t>(s));
  }
  return bytes;
}

std::string PlayerFixture::WriteAiff(const std::string& name, int32_t frames, int32_t channels) {
  return WriteAiffSamples(name, SoundFrames(frames, channels), channels);
}

std::string PlayerFixture::WriteAiffSamples(const std::string& name,
                                            const std::vector<int16_t>& samples, int32_t channels) {
  int fd = -1;
  // Creation is exclusive, so a name can be used once per test folder.
  EXPECT_EQ(CreateFileExclusive(folder.File(name), fd), 0);
  EXPECT_EQ(WriteAiffFile(fd, samples, channels), 0);
  CloseFile(fd);
  return folder.Path(name);
}

SampleFileRecord* PlayerFixture::Entry(const std::string& name) {
  auto* entry = static_cast<SampleFileRecord*>(AllocClear(sizeof(SampleFileRecord)));
  SampleFileInfo info;
  EXPECT_TRUE(OpenSampleFile(folder.File(name), info)) << name;
  EXPECT_EQ(PointSampleFileAt(*entry, folder.File(name)), 0);
  TakeSampleFileInfo(*entry, info);
  // The fixture owns the entry and frees it in TearDown, so tests must not.
  entries.push_back(entry);
  return entry;
}
