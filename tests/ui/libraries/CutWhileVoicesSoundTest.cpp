// A list window's Cut while voices of the item sound on the offline device in another thread:
// the record (an Envelope a voice plays, a Controller a voice steps) waits on the retire list
// while a voice still reaches it and is freed by the periodic step once its voices ended; the
// audio thread never allocates or waits.
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/ControllerDefaults.h"
#include "data/records/ControllerRecord.h"
#include "data/records/EnvelopeDefaults.h"
#include "data/records/Memory.h"
#include "engine/voices/NoteOn.h"
#include "engine/voices/RetiredRecords.h"
#include "engine/voices/VoicePool.h"
#include "platform/realtime/EngineLock.h"
#include "tests/engine/BackgroundRender.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/AllocationTripwire.h"
#include "ui/libraries/ControllerLibrary.h"
#include "ui/libraries/EnvelopeLibrary.h"

namespace {

const OfflineDeviceLayout kStereo{1, {2}};

class CutWhileVoicesSoundTest : public EngineFixture {
 protected:
  void TearDown() override {
    FreeAllRetiredRecords();
    EngineFixture::TearDown();
    for (int32_t z = 0; z < gZoneCount; ++z) gZones[z] = nullptr;
    gZoneCount = 0;
    for (int32_t e = 1; e < gEnvelopeCount; ++e) {
      FreeMemory(gEnvelopes[e]);
      gEnvelopes[e] = nullptr;
    }
    gEnvelopeCount = 1;
    for (int32_t c = 0; c < gControllerCount; ++c) {
      FreeMemory(gControllers[c]);
      gControllers[c] = nullptr;
    }
    gControllerCount = 0;
  }
};

bool AnyVoiceReaches(const EnvelopeRecord* e) {
  const EngineLockHold hold;
  for (const Voice* v = gActiveVoices; v != nullptr; v = v->Next)
    if (v->WaveEnvelope.Envelope == e) return true;
  return false;
}

TEST_F(CutWhileVoicesSoundTest, TheCutEnvelopeIsFreedOnceItsVoicesEnded) {
  StartEngine(kStereo, 64);
  FillRamp();
  auto* envelope = static_cast<EnvelopeRecord*>(AllocClear(sizeof(EnvelopeRecord)));
  ASSERT_NE(envelope, nullptr);
  InitNewEnvelope(*envelope, 2);
  gEnvelopes[1] = envelope;
  gEnvelopeCount = 2;
  ZoneRecord* zone = MakeZone(1000, 4000);
  zone->waveEnvelope = envelope;
  zone->waveEnvelopeIndex = 1;
  zone->waveEnvelopeNumber = 2;
  gZones[0] = zone;
  gZoneCount = 1;
  for (int key = 0; key < 3; ++key) HoldFullGain(StartZoneVoice(zone, 60 + key));
  ASSERT_TRUE(AnyVoiceReaches(envelope));
  const RealtimeWork before = TakeRealtimeWork();

  BackgroundRender audio;
  gSelectedEnvelope = 1;
  EnvelopeLibraryCut();
  EXPECT_EQ(gEnvelopeCount, 1);
  EXPECT_EQ(zone->waveEnvelope, gEnvelopes[0]);
  EXPECT_EQ(zone->waveEnvelopeNumber, 1);
  audio.WaitFor(8);
  FreeUnreachableRecords();
  EXPECT_EQ(RetiredRecordCount(), 1) << "the sounding voices still read it";
  EXPECT_TRUE(AnyVoiceReaches(envelope)) << "read, never written: the record is still whole";
  audio.Stop();
  ExpectNoRealtimeWorkSince(before);

  for (Voice* v = gActiveVoices; v != nullptr; v = v->Next) ReleaseAtKeyUp(*v, false);
  for (int buffers = 0; gActiveVoices != nullptr && buffers < 2000; ++buffers) RenderOfflineBuffers(1);
  ASSERT_EQ(gActiveVoices, nullptr) << "the voices ended";
  FreeUnreachableRecords();
  EXPECT_EQ(RetiredRecordCount(), 0);
}

// A voice whose modulation slot still runs a Controller no Preset names any more (its Preset
// was changed after the note started): the Cut's record waits until the voice ended and wrote
// its step back into it.
TEST_F(CutWhileVoicesSoundTest, TheCutControllerWaitsForTheVoiceThatStepsIt) {
  StartEngine(kStereo, 64);
  FillRamp();
  InitControllerLibrary();
  ControllerRecord* velocity = gControllers[4];
  ZoneRecord* zone = MakeZone(1000, 4000);
  gZones[0] = zone;
  gZoneCount = 1;
  Voice* voice = StartZoneVoice(zone);
  HoldFullGain(voice);
  {
    const EngineLockHold hold;
    voice->Slots[4].active = 1;
    voice->Slots[4].controller = *velocity;
    voice->Slots[4].savedStepLink = &velocity->savedStep;
  }
  const RealtimeWork before = TakeRealtimeWork();
  BackgroundRender audio;
  gSelectedController = 4;
  ControllerLibraryCut();
  EXPECT_EQ(gControllerCount, 4);
  audio.WaitFor(8);
  FreeUnreachableRecords();
  EXPECT_EQ(RetiredRecordCount(), 1) << "the voice's slot still writes into it";
  audio.Stop();
  ExpectNoRealtimeWorkSince(before);

  ReleaseAtKeyUp(*voice, false);
  for (int buffers = 0; gActiveVoices != nullptr && buffers < 2000; ++buffers) RenderOfflineBuffers(1);
  ASSERT_EQ(gActiveVoices, nullptr);
  FreeUnreachableRecords();
  EXPECT_EQ(RetiredRecordCount(), 0);
}

}  // namespace
