// The input follower step: levels, follower notes and the two trackers.
#include "engine/devices/InputFollower.h"

#include "data/setup/PreferenceSettings.h"
#include "engine/AudioStartup.h"
#include "engine/EngineHooks.h"
#include "engine/devices/AudioDevices.h"
#include "engine/devices/AudioInput.h"
#include "engine/devices/AudioPreferences.h"
#include "engine/devices/FollowerMidi.h"
#include "engine/devices/PitchTracker.h"
#include "platform/audio/OfflineDevice.h"

// Turns the chosen input's peaks into levels, and its samples into pitch, once per buffer. The
// levels pass through the shared state: RunInputFollower writes smoothed, then Follow compares it
// with lastSent, which in turn feeds the next smoothing. The peaks and the converted buffer must
// already be those of the current buffer, so this step runs after both are filled.
InputFollowerState gInputFollowerState = {};

namespace {

// An input peak clipped at 32760 gives 32760 / 258 = 126; 127 takes a peak of 32766 or more.
constexpr int32_t kLevelDivisor = 258;
constexpr uint8_t kReleaseVelocity = 64;

// A peak as a level 0..127.
int32_t Level(int16_t peak) noexcept { return ClampSetting(peak / kLevelDivisor, 0, 127); }

// 0.8 × last sent + 0.2 × level, truncated, at most 127; in whole numbers so that the level
// settles exactly on a steady input.
int32_t Smooth(int32_t lastSent, int32_t level) noexcept {
  // With level 0, a last sent 100 falls to 80, 64, then 51 on successive buffers.
  return ClampSetting((8 * lastSent + 2 * level) / 10, 0, 127);
}

void Follow(int32_t side) noexcept {
  const InputFollowerSettings& settings = gInputFollowers[side];
  InputFollowerState& state = gInputFollowerState;
  const int32_t level = state.smoothed[side];
  const bool on = settings.on != 0;
  // Only a change is sent, and lastSent moves only while the follower is on.
  if (on && level != state.lastSent[side]) {
    state.lastSent[side] = level;
    PostEngineChannelMessage(ChannelStatus(kFollowerControl, settings.channel),
                             DataByte(settings.controller), DataByte(level));
  }
  // The level must exceed the threshold, so a threshold of 127 never starts a note. Switching the
  // follower off takes the else branch, which ends a sounding note.
  if (on && level > ClampSetting(settings.threshold, 0, 127)) {
    if (!state.sounding[side]) {
      PostEngineNote(ChannelStatus(kFollowerNoteOn, settings.channel), DataByte(settings.note),
                     DataByte(gLevelVelocityTable[level]));
      state.sounding[side] = 1;
    }
  } else if (state.sounding[side]) {
    PostEngineNote(ChannelStatus(kFollowerNoteOff, settings.channel), DataByte(settings.note),
                   kReleaseVelocity);
    state.sounding[side] = 0;
  }
}

}  // namespace

void RunInputFollower() noexcept {
  const int32_t pair = gFollowerInputPair.load(std::memory_order_acquire);
  if (pair >= 1 && pair <= kBusCount) {
    const int32_t input = pair - 1;
    const int16_t peakL = gInputPeaks[0][input].load(std::memory_order_relaxed);
    const int16_t peakR = gInputPeaks[1][input].load(std::memory_order_relaxed);
    const int32_t levelL = Level(peakL);
    const int32_t levelR = Level(peakR);
    InputFollowerState& state = gInputFollowerState;
    state.smoothed[0] = Smooth(state.lastSent[0], levelL);
    state.smoothed[1] = Smooth(state.lastSent[1], levelR);
    const int32_t frames = ClampSetting(gInputFrames, 0, kMaxDeviceFrames);
    const int16_t* buffer = gInputPairBuffers[input];
    // The tracker must run before the emit call, which reads the detectedPitch it has just stored.
    // Velocity comes from the unsmoothed level.
    if (gPitchTrackers[0].output != 0 && gPitchTrackers[0].on != 0) {
      TrackInputPitchA(buffer, frames, peakL);
      EmitTrackedPitch(gPitchTrackerStates[0], gPitchTrackers[0],
                       gPitchTrackerStates[0].detectedPitch, gFollowerVelocityTable[levelL]);
    }
    if (gPitchTrackers[1].output != 0 && gPitchTrackers[1].on != 0) {
      TrackInputPitchB(buffer, frames, peakR);
      EmitTrackedPitch(gPitchTrackerStates[1], gPitchTrackers[1],
                       gPitchTrackerStates[1].detectedPitch, gFollowerVelocityTable[levelR]);
    }
  }
  // Both followers run even when no input is analysed: smoothed then keeps its last values, and a
  // follower switched off still gets its note-off.
  Follow(0);
  Follow(1);
}
