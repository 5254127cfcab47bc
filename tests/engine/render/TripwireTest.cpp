/*
 * Checks that rendering audio neither allocates nor frees memory on a realtime thread while voices
 * start, end, record and run through filters. The first test shows that the counters react at all,
 * since an unchanged count would otherwise prove nothing. The others render offline one buffer at
 * a time, with a hook after every buffer that refills the voice pool, and compare the counters
 * before and after. The hooks take no arguments, so the tests share zones and counts with them
 * through globals.
 */
#include <gtest/gtest.h>

#include "tests/support/AllocationTripwire.h"
#include "tests/engine/EngineFixture.h"
#include "data/records/PresetRecord.h"
#include "engine/memory/AudioMemory.h"
#include "engine/EngineHooks.h"
#include "engine/render/OutputCallback.h"
#include "engine/render/OutputMix.h"
#include "engine/exports/RecordingSaveRequest.h"
#include "engine/voices/ReleaseVoice.h"
#include "engine/voices/StartVoice.h"
#include "data/records/EnvelopeDefaults.h"
#include "engine/voices/VoicePool.h"
#include "platform/audio/AudioCallbackAdapter.h"
#include "platform/realtime/EngineLock.h"

namespace {

using TripwireTest = EngineFixture;

int32_t Allocating(const AudioBufferList*, AudioBufferList*) noexcept {
  // Calling operator new directly matters: a compiler may drop an unused new-expression, but not
  // this call. The nothrow form keeps an exception out of a noexcept function.
  void* block = ::operator new(64, std::nothrow);
  ::operator delete(block);
  return 0;
}

int32_t gTripwireZoneVoices = 0;
uint32_t gRound = 0;

// Runs on the audio thread after every buffer, as note-ons would: every free voice starts
// again, half of them playing voices that end at once, half recordings asked to finish.
void StartEveryFreeVoice() noexcept {
  ++gRound;
  int32_t n = 0;
  // Each popped voice is pushed on the active list at the bottom, so none is lost, and the loop
  // ends when the pool returns null.
  while (Voice* voice = PopFreeVoice()) {
    voice->ZoneCopy = VoiceZoneCopy{};
    voice->ZoneVoiceCount = &gTripwireZoneVoices;
    ++gTripwireZoneVoices;
    voice->Key = 36 + n % 64;
    voice->Layer = n % kVoiceLayerCount;
    // The condition sees n before the increment and the else branch sees it after: the second
    // voice tests 1, then uses n = 2 for a region from 200 to 5200 on bus 2.
    if (n++ % 2 == 0) {
      voice->ZoneCopy.type = 0;
      voice->AmpEnvelope.Stage = kStageDone;
      gPlayingVoiceCount.store(static_cast<int16_t>(gPlayingVoiceCount.load() + 1));
    } else {
      voice->ZoneCopy.type = 1;
      voice->ZoneCopy.start = 100 * n;
      voice->ZoneCopy.length = 5000;
      voice->ZoneCopy.end = 100 * n + 5000;
      voice->ZoneCopy.autoSave = 1;
      voice->ZoneCopy.outputBus = n % 4;
      voice->ZoneCopy.level = voice->ZoneCopy.levelPrevious = 1.0f;
      voice->GateOpen = 1;
      // Alternates from buffer to buffer, so recordings are finished both with the flag set and
      // with it clear.
      voice->FirstPass = static_cast<int32_t>(gRound % 2);
      voice->Position = voice->ZoneCopy.start;
      voice->WritePosition = voice->ZoneCopy.start + 10;
      voice->FinishRequest = 1;
      gRecordingVoiceCount.store(static_cast<int16_t>(gRecordingVoiceCount.load() + 1));
    }
    PushActiveVoice(voice);
  }
}

// Points at records local to RunFilteredVoices, so the hook may read it only while that function
// runs.
ZoneRecord* gPlayZones[12] = {};
uint32_t gPlayRound = 0;
int32_t gPlayStarts = 0;

// On the audio thread after every buffer: every free voice starts on one of the twelve zones
// with a filter, and every fourth sounding voice is released.
void StartAndReleaseVoices() noexcept {
  ++gPlayRound;
  int32_t n = 0;
  // In round 5 the voices at places 1, 5, 9 and so on are released. Next is read after
  // ReleaseVoice returns, so the voice has to stay linked. Running before the starts below keeps
  // new voices from being released in the same call.
  for (Voice* voice = gActiveVoices; voice; voice = voice->Next) {
    if (++n % 4 == static_cast<int32_t>(gPlayRound % 4)) ReleaseVoice(*voice);
  }
  n = 0;
  while (Voice* voice = PopFreeVoice()) {
    StartVoice(voice, gPlayZones[(gPlayRound + n) % 12], static_cast<int8_t>(n % kVoiceLayerCount),
               36 + n % 64, 64 + n % 64);
    ++n;
    ++gPlayStarts;
    PushActiveVoice(voice);
  }
}

}  // namespace

TEST(Tripwire, FiresOnADeliberateAllocationOnARealtimeThread) {
  const uint64_t allocations = gRealtimeAllocations.load();
  const uint64_t frees = gRealtimeFrees.load();
  void* outside = ::operator new(64);  // not marked: not counted
  ::operator delete(outside);
  EXPECT_EQ(gRealtimeAllocations.load(), allocations);
  RunAudioCallback(Allocating, nullptr, nullptr);
  EXPECT_GE(gRealtimeAllocations.load(), allocations + 1);
  EXPECT_GE(gRealtimeFrees.load(), frees + 1);
}

TEST_F(TripwireTest, TenThousandBuffersWithVoicesRetiringAndRecordingsEndingAllocateNothing) {
  const OfflineDeviceLayout layout{2, {2, 2}};
  StartEngine(layout, 256, 2000, 2000, 200);
  gOutputPairs[1] = 2;
  SetMidiDispatchHook(StartEveryFreeVoice);
  const RealtimeWork realtimeBefore = TakeRealtimeWork();
  int32_t saves = 0;
  for (int i = 0; i < 10000; ++i) {
    ASSERT_EQ(RenderOfflineBuffers(1), 1);
    if (gRecordingSaveRequest.pending.load()) {  // the periodic task takes the request
      ++saves;
      gRecordingSaveRequest.pending = 0;
    }
  }
  ExpectNoRealtimeWorkSince(realtimeBefore);
  EXPECT_GT(saves, 1000);
  int32_t active = 0;
  // The hook leaves no voice free after the last buffer, so a shorter list would mean that a voice
  // got lost between the two lists.
  for (Voice* v = gActiveVoices; v; v = v->Next) ++active;
  EXPECT_EQ(active, kVoiceCount);
}

namespace {

// 128 voices over `modes` (three zones each, four filter types) starting, releasing and
// ending on the offline device for 3000 buffers; says whether none of it allocated.
void RunFilteredVoices(TripwireTest& test, const int32_t (&modes)[3]) {
  test.StartEngine({2, {2, 2}}, 128, 2000, 2000, 200);
  test.FillRamp();
  EnvelopeRecord shortEnvelope{};
  shortEnvelope.attack = 90;
  shortEnvelope.decay = 90;
  shortEnvelope.sustain = 60;
  shortEnvelope.release = 92;
  ComputeEnvelopeRates(shortEnvelope);
  ZoneRecord storage[12] = {};
  PatternElement element{};
  element.length = 300;
  element.repeats = 2;
  element.pitch = 1.5f;
  element.amplitude = 0.8f;
  element.pan = 0.3f;
  element.offset = -200;
  // The element follows itself, so the chain has no end to run into.
  element.follower = &element;
  for (int32_t z = 0; z < 4; ++z) {
    for (int32_t m = 0; m < 3; ++m) {
      // z picks the filter type and start, m the mode and length: z = 2, m = 1 fills slot 7 with
      // filter type 3 and 800 frames from 3000.
      ZoneRecord* zone = &storage[3 * z + m];
      *zone = *test.MakeZone(1000 * (z + 1), 500 + 300 * m, modes[m]);
      test.zonesMade = 0;
      zone->play.filterType = z + 1;
      zone->play.filterFrequencyDepth = 0.5f;
      zone->play.filterQDepth = 0.2f;
      zone->play.endMode = z % 2;
      zone->play.outputBus = m;
      zone->play.patternElements = &element;
      zone->play.patternNumber = 0;
      zone->play.spiral = 7 + z;
      zone->play.scrub = 30 + 20 * z;
      zone->play.resonance = 40.0f;
      zone->play.resonanceDepth = -0.5f;
      zone->ampEnvelope = zone->frequencyEnvelope = zone->qEnvelope = &shortEnvelope;
      gPlayZones[3 * z + m] = zone;
    }
  }
  // Set only once all twelve zones are filled in, since the hook passes them straight to
  // StartVoice.
  SetMidiDispatchHook(StartAndReleaseVoices);
  const uint64_t allocations = gRealtimeAllocations.load();
  const uint64_t frees = gRealtimeFrees.load();
  gPlayStarts = 0;
  for (int i = 0; i < 3000; ++i) ASSERT_EQ(RenderOfflineBuffers(1), 1);
  EXPECT_EQ(gRealtimeAllocations.load(), allocations);
  EXPECT_EQ(gRealtimeFrees.load(), frees);
  EXPECT_GT(gPlayStarts, 1000 + kVoiceCount);  // every start after the first 128 followed a retirement
  SetMidiDispatchHook(nullptr);
}

}  // namespace

TEST_F(TripwireTest, OneHundredTwentyEightFilteredVoicesStartingAndEndingAllocateNothing) {
  RunFilteredVoices(*this, {0, 1, 2});
}

TEST_F(TripwireTest, SpiralAndPatternVoicesAllocateNothing) { RunFilteredVoices(*this, {3, 4, 5}); }

TEST_F(TripwireTest, ScrubResonatorAndOscillatorVoicesAllocateNothing) { RunFilteredVoices(*this, {7, 8, 9}); }
