// Note-on, note-off and voice allocation, driven through the doors and the real dispatcher.
#include <gtest/gtest.h>

#include <bit>

#include "tests/midi/NoteScene.h"
#include "engine/control/ModulationSlots.h"
#include "data/records/BuiltinTables.h"
#include "data/records/PresetRecord.h"
#include "engine/memory/AudioMemory.h"
#include "engine/EngineControl.h"
#include "engine/voices/CopyRequest.h"
#include "engine/voices/FollowPlayed.h"
#include "engine/voices/NoteOn.h"
#include "engine/voices/StartVoice.h"
#include "engine/voices/VoicePool.h"
#include "engine/voices/VoiceSteal.h"
#include "engine/voices/ZoneRequests.h"
#include "data/samples/SampleBufferFlags.h"
#include "midi/queues/MidiDoors.h"

namespace {

using NoteAllocation = NoteScene;

void On(int32_t channel, int32_t key, int32_t velocity = 100) {
  PostNote(static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(key),
           static_cast<uint8_t>(velocity));
}
void Off(int32_t channel, int32_t key) {
  PostNote(static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(key), 64);
}

// Puts a playing voice of scene zone `zone` straight onto the active list, as an earlier
// note would have left it.
Voice* Sounding(int32_t zone, int32_t key, int32_t age, int32_t stage, int32_t keyHeld,
                int32_t stolen = 0) {
  Voice* v = PopFreeVoice();
  StartVoice(v, &gSceneZones[zone], 0, key, 100);
  v->Age = age;
  v->AmpEnvelope.Stage = stage;
  v->AmpLevel = 0.5f;
  v->KeyHeld = keyHeld;
  v->Stolen = stolen;
  PushActiveVoice(v);
  return v;
}

}  // namespace

TEST_F(NoteAllocation, AKeyOnThreeLayersStartsThreeVoicesOfOneAge) {
  Map(0, 2, 60, 60, 0);
  Map(1, 2, 60, 60, 1);
  Map(2, 2, 60, 60, 2);
  Map(3, 3, 60, 60, 3);  // another channel
  gVoiceSerial = 41;
  On(2, 60);
  EXPECT_EQ(ActiveCount(), 0);  // MIDI acts one buffer late
  Render();
  ASSERT_EQ(ActiveCount(), 3);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Active(i)->Age, 41);
    EXPECT_EQ(Active(i)->Key, 60);
    EXPECT_EQ(Active(i)->Channel, 2);
    EXPECT_EQ(Active(i)->KeyHeld, 1);
  }
  EXPECT_EQ(Active(0)->Layer, 2);  // started last, so at the head
  EXPECT_EQ(Active(2)->Layer, 0);
  EXPECT_EQ(gVoiceSerial, 42);
  EXPECT_EQ(gLastNoteKey.load(), 60);
  EXPECT_EQ(gLastNoteChannel.load(), 2);
  EXPECT_EQ(gSceneZones[0].play.soundingVoices, 1);
}

TEST_F(NoteAllocation, NoteValuesReachControlThroughTheNoteSourceMasks) {
  Map(4, 1, 0, 127, 0);
  BuildBuiltinTables();
  const auto bit = [](RoutingDestination d) { return static_cast<int32_t>(RoutingBit(d)); };
  gCurrentPreset.routing[4][kNoteNumberSource] = bit(RoutingDestination::OutputLevel);
  gCurrentPreset.routing[4][kVelocitySource] = bit(RoutingDestination::RegionLength);
  gCurrentPreset.routing[4][kLastNoteSource] = bit(RoutingDestination::Panning);
  gCurrentPreset.routing[4][kLastVelocitySource] = bit(RoutingDestination::Fuzz);
  ZoneRecord& zone = gSceneZones[0];
  const int32_t zoneLength = zone.play.length;
  // A modulator steered by the note number (per note: the voice's copy takes the rate) and by
  // the last velocity (channel-wide: the Controller's amount, then the voice's copy).
  AddController(kControllerMidiSource, kNoteNumberSource);
  AddController(kControllerMidiSource, kLastVelocitySource);
  ControllerRecord& modulator = AddController(kControllerModulator);
  modulator.rateInputNumber = 1;
  modulator.amountInputNumber = 2;
  RouteToSlot(4, 2, kSlotErase);  // the voice holds its copy of the modulator there
  On(1, 70, 33);
  Render();
  // Only layer 4 listens on channel 1. The note's voice takes the key as its level and the
  // velocity as its length; the zone keeps its own length and takes the last note and velocity.
  ASSERT_EQ(ActiveCount(), 1);
  const VoiceZoneCopy& copy = Active(0)->ZoneCopy;
  EXPECT_FLOAT_EQ(copy.level, 70.0f / 127.0f);
  EXPECT_EQ(copy.length, (1 + 33) * zone.play.baseLength / 64);
  EXPECT_EQ(zone.play.length, zoneLength);
  EXPECT_FLOAT_EQ(zone.play.panLeft, 57.0f / 64.0f);
  EXPECT_FLOAT_EQ(zone.play.panRight, 1.0f);
  EXPECT_FLOAT_EQ(copy.panLeft, 57.0f / 64.0f);  // the voice follows the zone's pan
  EXPECT_FLOAT_EQ(zone.play.fuzz, 33.0f * 0.25f);
  EXPECT_FLOAT_EQ(Active(0)->Fuzz, 33.0f * 0.25f);
  const PresetActivityBlock& activity = *gCurrentPreset.activity;
  const auto value = [&](RoutingDestination d) {
    return activity.destinationValue[4][static_cast<int>(d)];
  };
  EXPECT_EQ(value(RoutingDestination::OutputLevel), 70);
  EXPECT_EQ(value(RoutingDestination::RegionLength), 33);
  EXPECT_EQ(value(RoutingDestination::Panning), 70);
  EXPECT_EQ(value(RoutingDestination::Fuzz), 33);
  const ControllerRecord& held = HeldCopy(*Active(0), kSlotErase);
  EXPECT_EQ(held.id, modulator.id);
  EXPECT_FLOAT_EQ(held.rate, 70.0f / 127.0f);
  EXPECT_FLOAT_EQ(modulator.rate, 0.5f);  // a note's rate stays with its voices
  EXPECT_FLOAT_EQ(modulator.amount, 33.0f / 127.0f);
  EXPECT_FLOAT_EQ(held.amount, 33.0f / 127.0f);
}

TEST_F(NoteAllocation, ZonesThatLoadStreamOrCopyHandRequestsToThePeriodicTask) {
  gSceneZones[1].play.type = kZoneLSes;
  gSceneZones[2].play.type = kZoneLoad;
  gSceneZones[3].play.type = kZoneDynL;
  gSceneZones[4].play.type = kZoneCopy;
  gSceneZones[5].play.type = 4;  // not a zone type
  Map(0, 0, 48, 59, 1);
  Map(1, 0, 50, 60, 2);
  Map(2, 0, 50, 60, 3);
  Map(3, 0, 50, 60, 4);
  Map(4, 0, 50, 60, 5);
  On(0, 55, 90);
  Render();
  EXPECT_EQ(ActiveCount(), 0);
  ZoneKind6Request lses;
  ASSERT_TRUE(PopRequest(gZoneKind6Ring, lses));
  EXPECT_EQ(lses.keyOffset, 7);
  EXPECT_EQ(lses.zone, &gSceneZones[1]);
  ZoneKind2Request load;
  ASSERT_TRUE(PopRequest(gZoneKind2Ring, load));
  EXPECT_EQ(load.channel, 0);
  EXPECT_EQ(load.velocity, 90);
  EXPECT_EQ(load.zone, &gSceneZones[2]);
  EXPECT_EQ(gZoneRequest.active.load(), 1);
  EXPECT_EQ(gZoneRequest.key, 55);
  EXPECT_EQ(gZoneRequest.zone, &gSceneZones[3]);
  EXPECT_EQ(gZoneRequest.velocity, 90);
  CopyRequest copy;
  ASSERT_TRUE(PopRequest(gCopyRequests, copy));
  EXPECT_EQ(copy.Destination, FramesFromUnits(gSceneZones[4].startUnits,
                                               gSceneZones[4].startRemainder));
  EXPECT_FALSE(PopRequest(gCopyRequests, copy));

  // A second DynL note while one is pending changes nothing.
  On(0, 57, 10);
  Render();
  EXPECT_EQ(gZoneRequest.key, 55);
  EXPECT_EQ(gZoneRequest.velocity, 90);
}

TEST_F(NoteAllocation, AFullRequestRingDropsAndCounts) {
  gSceneZones[1].play.type = kZoneLSes;
  Map(0, 0, 0, 127, 1);
  for (int32_t k = 0; k < 18; ++k) On(0, k);
  Render(5);  // 4 notes per buffer
  EXPECT_EQ(gZoneKind6Ring.writeIndex.load() - gZoneKind6Ring.readIndex.load(), 16u);
  EXPECT_EQ(gZoneKind6Ring.dropped.load(), 2u);
  ZoneKind6Request r;
  for (int32_t k = 0; k < 16; ++k) {
    ASSERT_TRUE(PopRequest(gZoneKind6Ring, r));
    EXPECT_EQ(r.keyOffset, k);
  }
}

TEST_F(NoteAllocation, ListenNoteOffCancelsThePendingDynLRequest) {
  gSceneZones[3].play.type = kZoneDynL;
  Map(0, 0, 0, 127, 3);
  struct Case {
    int32_t dynMode;
    int32_t sustain;
    int32_t offKey;
    int32_t activeAfter;
  } cases[] = {
      {1, 0, 40, 0},  // Listen, pedal up, the same key: cancelled
      {0, 0, 40, 1},  // not Listen
      {1, 1, 40, 1},  // the sustain pedal holds it
      {1, 0, 41, 1},  // another key
  };
  for (const Case& c : cases) {
    gZoneRequest.active = 0;
    gSceneZones[3].dynMode = c.dynMode;
    gSustainFlags[0] = c.sustain;
    On(0, 40);
    Render();
    ASSERT_EQ(gZoneRequest.active.load(), 1);
    Off(0, c.offKey);
    Render();
    EXPECT_EQ(gZoneRequest.active.load(), c.activeAfter) << c.dynMode << c.sustain << c.offKey;
  }
}

TEST_F(NoteAllocation, TheFollowPreferenceChoosesThePlayedZone) {
  Map(0, 0, 0, 127, 6);
  On(0, 10);
  Render();
  EXPECT_EQ(gZoneToEdit.load(), 0);
  gFollowPlayedLayer = 1;
  On(0, 11);
  Render();
  EXPECT_EQ(gZoneToEdit.load(), 6);
}

TEST_F(NoteAllocation, StealingPicksTheOldestVoiceItMayTake) {
  // Each row: voices from the head of the active list (newest first) and the one expected.
  struct V {
    int32_t age, stolen, keyHeld, type, isProtected;
  };
  struct Case {
    const char* name;
    std::vector<V> voices;
    int32_t victim;  // index, -1 for none
  } cases[] = {
      {"oldest free of key and theft", {{5, 0, 0, 0, 0}, {3, 0, 0, 0, 0}, {4, 0, 0, 0, 0}}, 1},
      {"equal ages: nearer the head", {{3, 0, 0, 0, 0}, {3, 0, 0, 0, 0}}, 0},
      {"first pass skips held and stolen", {{9, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {2, 0, 1, 0, 0}}, 0},
      {"second pass takes them", {{1, 1, 0, 0, 0}, {2, 0, 1, 0, 0}}, 0},
      {"never recordings nor protected", {{1, 0, 0, 1, 0}, {2, 0, 0, 0, 1}, {8, 0, 1, 0, 0}}, 2},
      {"nothing to take", {{1, 0, 0, 1, 0}, {2, 0, 0, 0, 1}}, -1},
      {"ages compare unsigned", {{-1, 0, 0, 0, 0}, {7, 0, 0, 0, 0}}, 1},
  };
  for (const Case& c : cases) {
    Voice pool[3];
    Voice* head = nullptr;
    for (int32_t i = static_cast<int32_t>(c.voices.size()) - 1; i >= 0; --i) {
      const V& v = c.voices[i];
      pool[i].Age = v.age;
      pool[i].Stolen = v.stolen;
      pool[i].KeyHeld = v.keyHeld;
      pool[i].ZoneCopy.type = v.type;
      pool[i].ZoneCopy.isProtected = v.isProtected;
      pool[i].Next = head;
      head = &pool[i];
    }
    Voice* victim = FindVoiceToSteal(head);
    if (c.victim < 0) {
      EXPECT_EQ(victim, nullptr) << c.name;
    } else {
      EXPECT_EQ(victim, &pool[c.victim]) << c.name;
      EXPECT_EQ(pool[c.victim].Stolen, 1) << c.name;
    }
  }
}

TEST_F(NoteAllocation, AStealPassEndsAfter128Voices) {
  static Voice ring[2];  // a damaged list that loops back on itself
  ring[0].Next = &ring[1];
  ring[1].Next = &ring[0];
  ring[0].Age = 5;
  ring[1].Age = 4;
  ring[0].KeyHeld = ring[1].KeyHeld = 1;
  EXPECT_EQ(FindVoiceToSteal(&ring[0]), &ring[1]);
}

TEST_F(NoteAllocation, AtTheLimitANoteReleasesTheOldestAndStartsAtOnce) {
  Map(0, 0, 0, 127, 0);
  gMaxVoices = 2;
  Voice* older = Sounding(0, 40, 1, kStageSustain, 0);  // its key is up
  Voice* newer = Sounding(0, 41, 2, kStageSustain, 1);
  gVoiceSerial = 3;
  On(0, 50);
  On(0, 51);
  Render();
  ASSERT_EQ(ActiveCount(), 3);
  EXPECT_EQ(Active(0)->Key, 50);
  EXPECT_EQ(older->Stolen, 1);
  EXPECT_EQ(older->AmpEnvelope.Stage, kStageRelease);
  EXPECT_EQ(older->AmpEnvelope.Count, 0);
  EXPECT_FLOAT_EQ(older->AmpEnvelope.ReleaseStep, -0.5f);
  EXPECT_EQ(older->AmpEnvelope.ReleaseBuffers, 1);
  EXPECT_EQ(newer->Stolen, 0);
  // The second note waits for the next buffer, and then steals again.
  Render();
  EXPECT_EQ(Active(0)->Key, 51);
  EXPECT_EQ(newer->Stolen, 1);
}

TEST_F(NoteAllocation, TheZoneLimitStealsEvenWithFreeVoices) {
  Map(0, 0, 0, 127, 1);
  gSceneZones[1].play.voiceLimit = 1;
  Voice* first = Sounding(1, 40, 0, kStageSustain, 1);
  On(0, 41);
  Render();
  ASSERT_EQ(ActiveCount(), 2);
  EXPECT_EQ(first->Stolen, 1);  // the only voice, taken in the second pass
  EXPECT_EQ(Active(0)->Key, 41);
  EXPECT_EQ(gSceneZones[1].play.soundingVoices, 2);
}

TEST_F(NoteAllocation, WithEveryVoiceBusyTheVictimIsRestartedInPlace) {
  Map(0, 0, 0, 127, 2);
  gMaxVoices = 128;
  for (int32_t i = 0; i < kVoiceCount; ++i) Sounding(2, i % 100, i + 1, kStageSustain, 1);
  Voice* oldest = Active(kVoiceCount - 1);  // age 1, at the tail
  Voice* second = Active(kVoiceCount - 2);
  ASSERT_EQ(gFreeVoices, nullptr);
  On(0, 120, 77);
  Render();
  EXPECT_EQ(ActiveCount(), kVoiceCount);
  EXPECT_EQ(Active(kVoiceCount - 1), oldest);  // keeps its place
  EXPECT_EQ(oldest->Key, 120);
  EXPECT_EQ(oldest->Stolen, 1);
  EXPECT_EQ(oldest->KeyHeld, 1);
  EXPECT_EQ(oldest->AmpEnvelope.Stage, kStageAttack);
  EXPECT_EQ(oldest->Age, 0);
  EXPECT_EQ(second->Stolen, 0);
  EXPECT_EQ(gSceneZones[2].play.soundingVoices, kVoiceCount);
  EXPECT_EQ(gPlayingVoiceCount.load(), kVoiceCount);
}

TEST_F(NoteAllocation, ANoteBeyondTheLimitWithNothingToStealStartsNothing) {
  Map(0, 0, 0, 127, 0);
  gMaxVoices = 2;
  gSceneZones[1].play.isProtected = 1;
  Sounding(1, 40, 1, kStageSustain, 0);
  Sounding(1, 41, 2, kStageSustain, 0);
  On(0, 50);
  Render();
  EXPECT_EQ(ActiveCount(), 2);
  EXPECT_NE(gFreeVoices, nullptr);  // a free voice is not enough without a victim
}

TEST_F(NoteAllocation, PlayingAKeyAgainShortensTheOlderVoicesRelease) {
  Map(0, 0, 0, 127, 0);
  Map(1, 0, 0, 127, 1);
  On(0, 60);
  Render();
  ASSERT_EQ(ActiveCount(), 2);
  Voice* a = Active(0);
  Voice* b = Active(1);
  a->AmpLevel = 0.25f;
  a->AmpEnvelope.Stage = kStageSustain;
  const int32_t bBuffers = b->AmpEnvelope.ReleaseBuffers;
  gSustainFlags[0] = 1;  // layer 0's pedal holds: nothing of layer 0 changes
  b->AmpLevel = 0.75f;
  On(0, 60);
  Render();
  EXPECT_EQ(ActiveCount(), 4);
  EXPECT_EQ(b->AmpEnvelope.ReleaseBuffers, bBuffers);
  EXPECT_FLOAT_EQ(a->AmpEnvelope.ReleaseStep, -0.25f);  // layer 1's older voice
  EXPECT_EQ(a->AmpEnvelope.ReleaseBuffers, 1);
  EXPECT_EQ(a->AmpEnvelope.Stage, kStageSustain);  // its stage does not change
}

TEST_F(NoteAllocation, ASostenutoHeldVoiceOfTheKeyStopsTheNoteOnEveryLayer) {
  Map(0, 0, 0, 127, 0);
  Map(1, 0, 0, 127, 1);
  Map(2, 0, 0, 127, 2);
  gSostenutoFlags[1] = 1;
  On(0, 60);
  Render();
  ASSERT_EQ(ActiveCount(), 3);
  Voice* held = Active(1);
  ASSERT_EQ(held->Layer, 1);
  EXPECT_EQ(held->SostenutoHeld, 1);
  On(0, 60);
  Render();
  EXPECT_EQ(ActiveCount(), 4);  // layer 0 started; layer 1 found its held voice and ended it all
  EXPECT_EQ(held->SostenutoHeld, 1);  // the pedal is still down
  gSostenutoFlags[1] = 0;
  On(0, 60);
  Render();
  EXPECT_EQ(held->SostenutoHeld, 0);  // pedal up: cleared, and still nothing later starts
  EXPECT_EQ(ActiveCount(), 5);
  On(0, 60);
  Render();
  EXPECT_EQ(ActiveCount(), 8);
}

TEST_F(NoteAllocation, ARecordingZoneDoesNotStartAgainWhileItRecords) {
  gSceneZones[0].play.type = kZoneRec;
  Map(0, 0, 0, 127, 0);
  On(0, 30);
  Render();
  ASSERT_EQ(ActiveCount(), 1);
  On(0, 31);
  Render();
  EXPECT_EQ(ActiveCount(), 1);
  EXPECT_EQ(gRecordingVoiceCount.load(), 1);
}

TEST_F(NoteAllocation, KeyUpReleasesTheNewestVoiceUnlessThePedalOrEndModeHoldsIt) {
  struct Case {
    int32_t sustain;
    int32_t endMode;
    int32_t releasedNewest;  // stage of the newest after key-up: release or not
    int32_t heldNewest, heldOlder;
  } cases[] = {
      {0, 0, 1, 0, 1},  // the newest is released and loses KeyHeld, the older keeps it
      {1, 0, 0, 0, 0},  // pedal down: both lose KeyHeld, neither is released
      {0, 2, 0, 0, 1},  // end mode 2 ignores note-off
  };
  for (const Case& c : cases) {
    StopAudio();
    StartAudio();
    gSceneZones[0].play.endMode = c.endMode;
    gSceneZones[0].play.soundingVoices = 0;
    Map(0, 0, 0, 127, 0);
    gSustainFlags[0] = 1;  // two voices of the key, the first kept by the pedal
    On(0, 64);
    On(0, 64);
    Render();
    gSustainFlags[0] = c.sustain;
    ASSERT_EQ(ActiveCount(), 2);
    Voice* newest = Active(0);
    Voice* older = Active(1);
    newest->AmpEnvelope.Stage = kStageSustain;
    older->AmpEnvelope.Stage = kStageSustain;
    Off(0, 64);
    Render();
    EXPECT_EQ(newest->AmpEnvelope.Stage == kStageRelease, c.releasedNewest == 1) << c.sustain;
    EXPECT_EQ(older->AmpEnvelope.Stage, kStageSustain);
    EXPECT_EQ(newest->KeyHeld, c.heldNewest);
    EXPECT_EQ(older->KeyHeld, c.heldOlder);
  }
}

TEST_F(NoteAllocation, KeyUpKeepsTheStopPosition) {
  Map(0, 0, 0, 127, 0);
  gSceneZones[1].play.type = kZoneRec;
  gSceneZones[1].play.absoluteStart = 1000;
  gSceneZones[1].play.start = 1000;
  gSceneZones[1].play.dynamicLength = -1;
  Map(1, 1, 0, 127, 1);
  On(0, 60);
  On(1, 60);
  Render();
  Voice* rec = Active(0);
  Voice* play = Active(1);
  ASSERT_EQ(rec->ZoneCopy.type, kZoneRec);
  play->AmpEnvelope.Stage = kStageSustain;
  play->Position = 4321;
  rec->WritePosition = 9000;
  rec->RecordedFrames = 100000;
  Off(0, 60);
  Off(1, 60);
  Render();  // renders a buffer first, which moves the playing voice on
  EXPECT_GT(play->Position, 4321);
  EXPECT_EQ(gSceneZones[0].play.playPosition, play->Position);
  EXPECT_EQ(play->ZoneCopy.playPosition, play->Position);
  EXPECT_EQ(gSceneZones[1].play.playPosition, 9000);
  EXPECT_EQ(rec->ZoneCopy.playPosition, 9000);
  EXPECT_EQ(rec->FadeOut, 1);
  EXPECT_EQ(gSceneZones[1].play.length, 100000);
  EXPECT_EQ(gSceneZones[1].play.end, 101000);
  EXPECT_EQ(gRedrawBufferOverview.load(), 1);
  EXPECT_EQ(gRedrawSampleEditor.load(), 1);

  // A dynamic recording longer than the rest of the Sample Buffer keeps what remains.
  ASSERT_EQ(gSampleFrames, 132300);
  gSceneZones[2] = gSceneZones[1];
  gSceneZones[2].play.id = 102;
  gSceneZones[2].play.absoluteStart = 100000;
  gSceneZones[2].play.soundingVoices = 0;
  Map(2, 2, 0, 127, 2);
  PostNote(0x92, 60, 100);
  Render();
  Active(0)->RecordedFrames = 50000;
  PostNote(0x82, 60, 0);
  Render();
  EXPECT_EQ(gSceneZones[2].play.length, 32300);
  EXPECT_EQ(gSceneZones[2].play.end, 132300);
}
