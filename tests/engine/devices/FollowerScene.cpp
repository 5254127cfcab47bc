// The input follower's test scene.
#include "tests/engine/devices/FollowerScene.h"

#include <cmath>
#include <numbers>

#include "data/setup/PreferenceSettings.h"
#include "data/setup/Preferences.h"
#include "engine/AudioStartup.h"
#include "engine/EngineControl.h"
#include "engine/EngineHooks.h"
#include "engine/devices/AudioDevices.h"
#include "engine/devices/AudioPreferences.h"
#include "engine/devices/InputFollower.h"
#include "engine/devices/PitchTracker.h"
#include "engine/memory/AudioMemory.h"
#include "platform/audio/AudioBackends.h"
#include "platform/audio/OfflineBackend.h"

// Drives the followers and trackers through rendered input and records what they post. SetUp
// installs the two capture hooks and switches every follower and tracker off, Start rebuilds the
// engine at a chosen buffer size, and the feed methods fill the offline input and render it. The
// vectors are static because the hooks are plain functions with no scene to refer to. Start must
// come before feeding, since the frame count is 0 until then.
std::vector<PostedMessage> FollowerScene::gNotes;
std::vector<PostedMessage> FollowerScene::gChannelMessages;

namespace {

void CaptureNote(uint8_t status, uint8_t data1, uint8_t data2) noexcept {
  FollowerScene::gNotes.push_back({status, data1, data2});
}

void CaptureChannelMessage(uint8_t status, uint8_t data1, uint8_t data2) noexcept {
  FollowerScene::gChannelMessages.push_back({status, data1, data2});
}

}  // namespace

void FollowerScene::SetUp() {
  EngineFixture::SetUp();
  const AudioBackend* list[] = {&gOfflineBackend};
  SetAudioBackends(list, 1);
  gPreferencesLoaded = 0;
  gNotes.clear();
  // Space is reserved up front so that the hooks can append up to 4096 messages during rendering
  // without allocating, which the allocation test relies on.
  gNotes.reserve(4096);
  gChannelMessages.clear();
  gChannelMessages.reserve(4096);
  SetMidiPostHooks(CaptureNote, CaptureChannelMessage);
  // Follower and tracker state is global and would otherwise carry smoothed levels and sounding
  // notes into the next test.
  gInputFollowerState = InputFollowerState{};
  for (PitchTrackerState& state : gPitchTrackerStates) state = PitchTrackerState{};
  gInputFollowers[0] = {0, 1, 36, 127, 0};
  gInputFollowers[1] = {0, 1, 37, 127, 0};
  gPitchTrackers[0] = {0, 1, 0, 55, 7040};
  gPitchTrackers[1] = {0, 2, 0, 55, 7040};
  // The table is built from both thresholds, so a test that changes one and checks velocities has
  // to build it again.
  BuildLevelVelocityTable(127, 127);
  gFollowerInputPair.store(1);
}

void FollowerScene::TearDown() {
  EngineFixture::TearDown();
  SetMidiPostHooks(nullptr, nullptr);
  gFollowerInputPair.store(0);
  SetAudioBackends(nullptr, 0);
  gAudioDeviceCount = 0;
}

void FollowerScene::Start(int32_t frames) {
  // Tests may call Start several times, so the previous run is stopped and its memory released
  // before the device changes size.
  StopAudio();
  ReleaseAudioMemory();
  const OfflineDeviceLayout stereo{1, {2}};
  ASSERT_TRUE(ConfigureOfflineDevice(stereo, stereo, frames));
  ASSERT_EQ(InitAudio(), 1);
  ASSERT_EQ(AllocateAudioMemory({1000, 1000, 100}), 1);
  StartAudio();
  ASSERT_EQ(gAudioRunning.load(), 1);
  ASSERT_EQ(gInputFrames, frames);
  gFollowerInputPair.store(1);
  frames_ = frames;
  // Frame numbers passed to the signal functions begin again at 0 after each Start.
  framesFed_ = 0;
}

void FollowerScene::Feed(const std::function<double(int64_t)>& left,
                         const std::function<double(int64_t)>& right) {
  AudioBuffer& buffer = OfflineInputList().buffers[0];
  for (int32_t i = 0; i < frames_; ++i) {
    // Samples are interleaved, left then right. With 256-frame buffers, the second call evaluates
    // the functions at frames 256 to 511.
    buffer.data[2 * i] = static_cast<float>(left(framesFed_ + i));
    buffer.data[2 * i + 1] = static_cast<float>(right(framesFed_ + i));
  }
  framesFed_ += frames_;
  RenderOfflineBuffers(1);
}

void FollowerScene::FeedSine(double hz, double amplitude, int32_t buffers) {
  for (int32_t b = 0; b < buffers; ++b) {
    Feed(
        [&](int64_t f) {
          // Each buffer starts at a multiple of frames_, so the remainder is the position within
          // the buffer.
          return amplitude * std::sin(2.0 * std::numbers::pi * hz * (f % frames_) / 44100.0);
        },
        [](int64_t) { return 0.0; });
  }
}

void FollowerScene::FeedPeak(int16_t peakLeft, int16_t peakRight, int32_t buffers) {
  // Half a step above the value, so that the conversion's truncation lands on it.
  const double left = (peakLeft + 0.5) / 32760.0;
  // For 25800 the input is 25800.5 / 32760, which scales back to 25800.5 and truncates to 25800.
  // The half step also absorbs the rounding to float in Feed.
  const double right = (peakRight + 0.5) / 32760.0;
  for (int32_t b = 0; b < buffers; ++b)
    Feed([&](int64_t) { return left; }, [&](int64_t) { return right; });
}
