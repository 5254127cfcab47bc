// The engine test fixture.
#include "EngineFixture.h"

#include <cmath>

#include "data/records/BuiltinTables.h"
#include "data/records/EnvelopeDefaults.h"
#include "data/libraries/Libraries.h"
#include "data/records/PresetRecord.h"
#include "data/records/ZoneDefaults.h"
#include "engine/devices/AudioDevices.h"
#include "engine/render/Crossfade.h"
#include "engine/render/EnvelopeLibrary.h"
#include "engine/voices/StartVoice.h"
#include "engine/memory/AudioMemory.h"
#include "engine/EngineControl.h"
#include "engine/EngineHooks.h"
#include "engine/exports/OutputGrab.h"
#include "engine/render/OutputMix.h"
#include "engine/exports/RecordingSaveRequest.h"
#include "engine/voices/VoicePool.h"
#include "platform/Clock.h"
#include "platform/audio/OfflineDevice.h"

// Puts the engine's globals into a known state for each test and drives it on the offline device
// with a clock that moves only when read or waited on. SetUp resets the state, StartEngine then
// lays out the memory and starts audio, and only after that can tests fill the Sample Buffer, add
// voices and render. The voice helpers take a voice from the free pool, set it up and link it into
// the active list last. TearDown stops audio before it releases the memory.
uint64_t gClockNow = 0;
uint64_t gClockStep = 0;
int gDispatchCalls = 0;

namespace {
// Returns the time before the step is added: from 1000 with a step of 5, readings give 1000, 1005,
// 1010. A step of 0 freezes time between waits.
uint64_t FixtureNow() noexcept {
  const uint64_t now = gClockNow;
  gClockNow += gClockStep;
  return now;
}
// Jumps straight to the deadline without sleeping, and never moves time back: at 1000, a deadline
// of 1500 gives 1500 and one of 900 changes nothing.
void FixtureWaitUntil(uint64_t deadline) noexcept {
  if (gClockNow < deadline) gClockNow = deadline;
}
void CountDispatch() noexcept { ++gDispatchCalls; }
}  // namespace

void EngineFixture::SetUp() {
  gClockNow = 1000;
  gClockStep = 0;
  gDispatchCalls = 0;
  SetMicrosecondClock({FixtureNow, FixtureWaitUntil});
  SetMidiDispatchHook(CountDispatch);
  SetOfflineStartBuffers(0);
  gMemoryBudget = 0xFFFFFFFFu;
  for (auto& pair : gOutputPairs) pair.store(0);
  gOutputPairs[0].store(1);
  ResetOutputLevels();
  gGrabCountdown = 0;
  gRecordingSaveRequest.pending = 0;
  gRecordingSaveRequest.number = 0;
  // Voices from an earlier test can still point at that fixture's zoneVoices, which is gone by
  // now, so they are overwritten with fresh ones.
  for (Voice& voice : gVoices) voice = Voice();
  BuildBuiltinTables();
  InitEnvelopeLibrary();
  SetCrossfadeFrames(64);
  // The same pitch for every key and layer, so this table adds no difference between the keys a
  // test plays.
  for (auto& layer : gCurrentPreset.keyPitch) {
    for (float& cents : layer) cents = 6000.0f;
  }
  for (int32_t& channel : gCurrentPreset.layerChannel) channel = 0;
  gEditedPreset.store(&gCurrentPreset);
  for (auto& flag : gSostenutoFlags) flag.store(0);
}

// Audio stops first because rendering works in the memory released next; the hook and the clock go
// last, once nothing is running.
void EngineFixture::TearDown() {
  StopAudio();
  ReleaseAudioMemory();
  SetMidiDispatchHook(nullptr);
  SetMicrosecondClock({nullptr, nullptr});
}

// A failed ASSERT here returns from this helper only, and the calling test goes on.
void EngineFixture::StartEngine(const OfflineDeviceLayout& layout, int32_t frames,
                                int32_t sampleMs, int32_t outputMs, int32_t busMs) {
  const OfflineDeviceLayout noInput{0, {}};
  ASSERT_TRUE(ConfigureOfflineDevice(layout, noInput, frames));
  gOutputFrames = frames;
  // The order in the braces is output, sample, bus, which differs from the parameters, where the
  // sample length comes first.
  ASSERT_EQ(AllocateAudioMemory({outputMs, sampleMs, busMs}), 1);
  StartAudio();
  ASSERT_EQ(gAudioRunning.load(), 1);
  ASSERT_EQ(gOutputFrames, frames);
}

Voice* EngineFixture::AddMonitorVoice(int32_t bus, int32_t start, int32_t length, int32_t key) {
  Voice* voice = PopFreeVoice();
  EXPECT_NE(voice, nullptr);
  voice->ZoneCopy = VoiceZoneCopy{};
  voice->ZoneCopy.type = 1;
  voice->ZoneCopy.start = start;
  voice->ZoneCopy.length = length;
  // `end` is exclusive: start 100 and length 50 give 150, and the last frame of the region is 149.
  voice->ZoneCopy.end = start + length;
  voice->ZoneCopy.level = 1.0f;
  voice->ZoneCopy.levelPrevious = 1.0f;
  voice->ZoneCopy.panLeftPrevious = 1.0f;
  voice->ZoneCopy.panRightPrevious = 1.0f;
  voice->ZoneCopy.outputBus = bus;
  voice->Key = key;
  voice->GateOpen = 1;
  voice->FirstPass = 0;
  voice->FinishRequest = 0;
  voice->RecordGain = 1.0f;
  voice->PrevMonitorGain = 1.0f;
  voice->Position = start;
  voice->WritePosition = start;
  // The voice keeps a pointer into the fixture, so it must not be rendered after the test ends.
  voice->ZoneVoiceCount = &zoneVoices;
  ++zoneVoices;
  // The load and the store are separate steps, so add voices while no other thread changes this
  // count.
  gRecordingVoiceCount.store(static_cast<int16_t>(gRecordingVoiceCount.load() + 1));
  PushActiveVoice(voice);
  return voice;
}

Voice* EngineFixture::AddPlayingVoice(int32_t stage, int32_t key) {
  Voice* voice = PopFreeVoice();
  EXPECT_NE(voice, nullptr);
  voice->ZoneCopy = VoiceZoneCopy{};
  voice->ZoneCopy.type = 0;
  voice->ZoneCopy.playMode = 6;  // silent: the stage stays as set
  voice->Key = key;
  voice->AmpEnvelope.Stage = stage;
  voice->Stolen = 1;
  voice->ZoneVoiceCount = &zoneVoices;
  ++zoneVoices;
  gPlayingVoiceCount.store(static_cast<int16_t>(gPlayingVoiceCount.load() + 1));
  PushActiveVoice(voice);
  return voice;
}

void EngineFixture::FillSamples(int32_t from, int32_t count, int16_t left, int16_t right) {
  for (int32_t i = from; i < from + count; ++i) {
    gSampleBuffer[2 * i] = left;
    gSampleBuffer[2 * i + 1] = right;
  }
}

void EngineFixture::FillRamp() {
  // The values repeat after 16384 frames: frame 16385 holds 1 and -2, the same as frame 1. A test
  // that tells frames apart by value has to stay within one such span.
  for (int64_t k = 0; k < gSampleFrames; ++k) {
    gSampleBuffer[2 * k] = RampLeft(k);
    gSampleBuffer[2 * k + 1] = RampRight(k);
  }
}

ZoneRecord* EngineFixture::MakeZone(int32_t start, int32_t length, int32_t playMode) {
  EXPECT_LT(zonesMade, 4);
  ZoneRecord* zone = &zones[zonesMade];
  // The defaults go in first and the assignments below override them, so the order matters. The
  // index passed is the one before the increment, 0 for the first zone.
  FillNewZoneValues(*zone, zonesMade);
  ++zonesMade;
  VoiceZoneCopy& play = zone->play;
  play.type = kZonePlay;
  play.start = start;
  play.length = length;
  play.end = start + length;
  play.absoluteStart = start;
  play.playMode = playMode;
  play.endMode = 0;
  play.jumpToStart = 1;
  play.filterType = 0;
  play.fuzz = 0.0f;
  play.overdrive = 0.0f;
  play.outputBus = 0;
  play.noControl = 1;
  zone->velocityTable = -2;
  zone->transpose = 0;
  zone->fineTune = 0;
  return zone;
}

Voice* EngineFixture::StartZoneVoice(ZoneRecord* zone, int32_t key, int32_t velocity) {
  Voice* voice = PopFreeVoice();
  EXPECT_NE(voice, nullptr);
  // The voice is started before it is linked, so the active list does not receive one that is not
  // set up yet.
  StartVoice(voice, zone, 0, key, velocity);
  PushActiveVoice(voice);
  return voice;
}

void EngineFixture::HoldFullGain(Voice* voice) {
  voice->AmpEnvelope.Stage = kStageSustain;
  voice->AmpLevel = 1.0f;
}

float EngineFixture::BusAt(int32_t bus, int32_t frame, int32_t channel) {
  // Frames are interleaved pairs counted from the bus position: position 512, frame 3, channel 1
  // reads index 2 * 515 + 1 = 1031. The cast makes the sum and the product 64-bit.
  return gOutputBuses[bus][2 * (static_cast<int64_t>(gBusPosition.load()) + frame) + channel];
}

bool EngineFixture::RenderFinite(int32_t buffers, bool& heard) {
  heard = false;
  for (int32_t n = 0; n < buffers; ++n) {
    // One buffer at a time, because the output list is inspected after each. On an early false,
    // `heard` covers only the samples seen so far.
    if (RenderOfflineBuffers(1) != 1) return false;
    const AudioBufferList& list = OfflineOutputList();
    for (int32_t b = 0; b < list.count; ++b) {
      const AudioBuffer& buffer = list.buffers[b];
      for (int32_t i = 0; i < buffer.frames * buffer.channels; ++i) {
        if (!std::isfinite(buffer.data[i])) return false;
        if (buffer.data[i] != 0.0f) heard = true;
      }
    }
  }
  return true;
}
