// Modulation on the audio thread allocates nothing and never waits for a lock: 128 voices with
// all 30 slots active, 100 modulators feeding each other, and a note stealing a voice (stop and
// attach) in every buffer.
#include <gtest/gtest.h>

#include "data/libraries/Libraries.h"
#include "data/records/ZoneDefaults.h"
#include "engine/EngineHooks.h"
#include "engine/voices/NoteOn.h"
#include "engine/voices/VoicePool.h"
#include "platform/audio/OfflineDevice.h"
#include "platform/realtime/EngineLock.h"
#include "tests/engine/control/ModulationScene.h"
#include "tests/support/AllocationTripwire.h"

namespace {

// The preset's key map keeps pointers into this array, one zone for each key, so it lives at file
// scope rather than in the test body.
ZoneRecord gManyZones[kVoiceCount];
int32_t gNextKey = 0;
int32_t gStolen = 0;

// Runs as the MIDI dispatch hook. With the pool already full, each note has to take over a
// sounding voice. The key wraps at kVoiceCount, so it stays on keys that have a zone.
void StealEveryBuffer() noexcept {
  gNoteEventsThisBuffer = 0;
  NoteOn(0, gNextKey, 100);
  gNextKey = (gNextKey + 1) % kVoiceCount;
  ++gStolen;
}

using ModulationTripwire = ModulationScene;

TEST_F(ModulationTripwire, FullSlotsAndAHundredModulatorsAllocateNothingAndNeverWait) {
  FillRamp();
  for (int32_t k = 0; k < kSceneControllers; ++k) {
    // Rates run from 0.0 to 2.9 and repeat every 30 Controllers. Even k step the scene's own
    // Table; odd k alternate, as k = 1 gives tables[0] and k = 3 gives tables[1].
    ControllerRecord& c = Modulator(k, 0.1f * static_cast<float>(k % 30), k % 2 ? &tables[k % 4 / 2] : nullptr);
    c.oneShot = k % 7 == 0;
    // The inputs form a ring: 0 reads 1, and 99 reads 0 again. Taking the address before the
    // feeder is set up works because the array never moves.
    ControllerRecord* feeder = &controllers[(k + 1) % kSceneControllers];
    c.rateInput = feeder;
    c.amountInput = feeder;
    c.amountInputNumber = 1;
    c.amountCurveTable = k % 3;
    c.tableSelectInput = feeder;
    c.tableSelectCurveTable = 1;
    c.tableSelectCurve = tables[0].values;
    Route(0, k, ~0u);
  }
  for (int32_t k = 0; k < kVoiceCount; ++k) {
    ZoneRecord& z = gManyZones[k];
    FillNewZoneValues(z, k);
    z.play.id = 7000 + k;
    z.play.noControl = z.noControlSetting = 0;
    z.play.type = k % 5 == 0 ? kZoneRec : kZonePlay;
    z.play.playMode = k % 10;
    z.play.pattern = &patterns[0];
    z.play.start = z.play.absoluteStart = 1000;
    z.play.length = z.play.baseLength = 4000;
    z.play.range = 20000;
    gCurrentPreset.keyZonePointer[0][k] = &z;
  }
  gCurrentPreset.layerChannel[0] = 0;
  gMaxVoices.store(kVoiceCount);
  for (int32_t key = 0; key < kVoiceCount; ++key) {
    gNoteEventsThisBuffer = 0;
    NoteOn(0, key, 100);
  }
  int32_t voices = 0;
  for (Voice* v = gActiveVoices; v; v = v->Next) ++voices;
  // A full pool is the precondition for stealing; with a free voice left, the hook's notes would
  // not stop anything.
  ASSERT_EQ(voices, kVoiceCount);
  SetMidiDispatchHook(StealEveryBuffer);
  // The snapshot comes after the set-up, so that allocations made there are not counted.
  const RealtimeWork realtimeBefore = TakeRealtimeWork();
  ASSERT_EQ(RenderOfflineBuffers(300), 300);
  ExpectNoRealtimeWorkSince(realtimeBefore);
  EXPECT_GE(gStolen, 299);
  SetMidiDispatchHook(nullptr);
}

}  // namespace
