// A list window's Cut while voices of the item sound on the offline device in another thread:
// the record (an Envelope a voice plays, a Controller a voice steps, a Table's values a voice
// reads) waits on the retire list
// while a voice still reaches it and is freed by the periodic step once its voices ended; the
// audio thread never allocates or waits.
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/ControllerDefaults.h"
#include "data/records/ControllerRecord.h"
#include "data/records/EnvelopeDefaults.h"
#include "data/records/Memory.h"
#include "data/records/TableDefaults.h"
#include "engine/voices/NoteOn.h"
#include "engine/voices/RetiredRecords.h"
#include "engine/voices/VoicePool.h"
#include "platform/realtime/EngineLock.h"
#include "tests/engine/BackgroundRender.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/AllocationTripwire.h"
#include "ui/libraries/ControllerLibrary.h"
#include "ui/libraries/EnvelopeLibrary.h"
#include "ui/libraries/TableLibrary.h"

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

// Voices started while their zone's pan Table was Table 2 keep reading its values after the
// zone moved on: the Cut frees the record at once and keeps the values until the voices ended.
TEST_F(CutWhileVoicesSoundTest, TheCutTablesValuesWaitForTheVoicesThatReadThem) {
  StartEngine(kStereo, 64);
  FillRamp();
  TableRecord* kept = AllocateTable();
  TableRecord* cut = AllocateTable();
  ASSERT_TRUE(kept != nullptr && cut != nullptr);
  InitNewTable(*kept, 1);
  InitNewTable(*cut, 2);
  gTables[0] = kept;
  gTables[1] = cut;
  gTableCount = 2;
  ZoneRecord* zone = MakeZone(1000, 4000);
  zone->panTable = 2;
  zone->play.panCurve = cut->values;
  gZones[0] = zone;
  gZoneCount = 1;
  for (int key = 0; key < 3; ++key) HoldFullGain(StartZoneVoice(zone, 60 + key));
  {
    const EngineLockHold hold;
    zone->panTable = 1;
    zone->play.panCurve = kept->values;
  }
  float* const values = cut->values;  // the record itself is freed by the first free below
  const float first = values[0];
  const RealtimeWork before = TakeRealtimeWork();

  BackgroundRender audio;
  gSelectedTable = 1;
  TableLibraryCut();
  EXPECT_EQ(gTableCount, 1);
  EXPECT_EQ(gTables[1], nullptr);
  audio.WaitFor(8);
  FreeUnreachableRecords();
  EXPECT_EQ(RetiredRecordCount(), 1) << "the record went, the values the voices read stay";
  {
    const EngineLockHold hold;
    ASSERT_NE(gActiveVoices, nullptr);
    EXPECT_EQ(gActiveVoices->ZoneCopy.panCurve, values);
    EXPECT_EQ(gActiveVoices->ZoneCopy.panCurve[0], first);
  }
  audio.Stop();
  ExpectNoRealtimeWorkSince(before);

  for (Voice* v = gActiveVoices; v != nullptr; v = v->Next) ReleaseAtKeyUp(*v, false);
  for (int buffers = 0; gActiveVoices != nullptr && buffers < 2000; ++buffers) RenderOfflineBuffers(1);
  ASSERT_EQ(gActiveVoices, nullptr);
  FreeUnreachableRecords();
  EXPECT_EQ(RetiredRecordCount(), 0);
  FreeTable(kept);
  gTables[0] = nullptr;
  gTableCount = 0;
}

}  // namespace
