// Control on the audio thread allocates nothing and never waits for a lock: 128 zones with a
// voice each, every destination, one controller, one pitch bend and one note value per buffer.
#include <gtest/gtest.h>

#include "data/records/ZoneDefaults.h"
#include "engine/EngineHooks.h"
#include "engine/control/VoiceControl.h"
#include "engine/control/ZoneControl.h"
#include "engine/voices/StartVoice.h"
#include "engine/voices/VoicePool.h"
#include "platform/realtime/EngineLock.h"
#include "tests/engine/control/ControlScene.h"
#include "tests/support/AllocationTripwire.h"

namespace {

constexpr int32_t kAllBits = -1;
ZoneRecord gManyZones[kVoiceCount];
int32_t gValue = 0;
int32_t gControlledBuffers = 0;

void ControlEveryBuffer() noexcept {
  ++gControlledBuffers;
  gValue = (gValue + 37) % 128;
  ApplyControlToZones(kAllBits, 0, gValue);
  ApplyPitchBendToZones(kAllBits, 0, gValue, 127 - gValue);
  ApplyControlToVoices(kAllBits, 0, gValue, gValue);
}

using ControlTripwire = ControlScene;

TEST_F(ControlTripwire, FullMasksOnEveryBufferAllocateNothingAndNeverWait) {
  FillRamp();
  for (int32_t k = 0; k < kVoiceCount; ++k) {
    ZoneRecord& z = gManyZones[k];
    FillNewZoneValues(z, k);
    z.play.id = 5000 + k;
    z.play.noControl = z.noControlSetting = 0;
    z.play.playMode = k % 10;  // every play mode, so every kind of jump
    z.play.pattern = &patterns[0];
    z.play.start = z.play.absoluteStart = 1000;
    z.play.length = z.play.baseLength = 4000;
    z.play.range = 20000;
    gCurrentPreset.keyZonePointer[0][k] = &z;
    Voice* voice = PopFreeVoice();
    ASSERT_NE(voice, nullptr);
    StartVoice(voice, &z, 0, k, 100);
    voice->Age = k;
    PushActiveVoice(voice);
  }
  gCurrentPreset.layerChannel[0] = 0;
  SetMidiDispatchHook(ControlEveryBuffer);
  const RealtimeWork realtimeBefore = TakeRealtimeWork();
  ASSERT_EQ(RenderOfflineBuffers(300), 300);
  ExpectNoRealtimeWorkSince(realtimeBefore);
  EXPECT_GE(gControlledBuffers, 299);
  SetMidiDispatchHook(nullptr);
}

}  // namespace
