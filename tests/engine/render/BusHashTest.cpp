// The buses of a set of scenes as hashes of their bits: every play mode and filter type, loop
// crossfades, play-once ends, voices starting and retiring, 1 and 128 voices, 64 and 2048
// frames. The hashes were taken from the renderer before any speed work and must never move.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "data/records/EnvelopeDefaults.h"
#include "data/records/PatternRecord.h"
#include "data/records/ZoneDefaults.h"
#include "engine/memory/AudioMemory.h"
#include "engine/render/EnvelopeTiming.h"
#include "engine/render/RenderPath.h"
#include "engine/render/RenderVoices.h"
#include "engine/voices/ReleaseVoice.h"
#include "engine/voices/StartVoice.h"
#include "engine/voices/VoicePool.h"
#include "tests/engine/EngineFixture.h"

namespace {

constexpr int32_t kModes[] = {0, 1, 2, 3, 4, 5, 7, 8, 9};
constexpr int32_t kModeCount = 9;
constexpr int32_t kFilterTypes = 5;
constexpr int32_t kSceneZones = kModeCount * kFilterTypes;

// How the voices of a scene take their zones.
enum class Layout {
  kOneVoice,  // one voice of the scene's mode through each filter type in turn
  kGrouped,   // 128 voices, the filter type changing every four voices of the list
  kMixed,     // 128 voices, every voice of another filter type than its neighbours
};

struct Scene {
  const char* name;
  Layout layout;
  int32_t modeIndex;  // kOneVoice only: the play mode kModes[modeIndex]
  int32_t frames;
  uint64_t hash;
};

struct BusHashTest : EngineFixture {
  void SetUp() override {
    EngineFixture::SetUp();
    sweep = EnvelopeRecord{};
    sweep.attack = 8;
    sweep.decay = 6;
    sweep.sustain = 20;
    sweep.release = 6;
    amp = EnvelopeRecord{};
    amp.attack = 2;
    amp.decay = 3;
    amp.sustain = 70;
    amp.release = 2;
    element = PatternElement{};
    element.offset = 30;
    element.length = 441;
    element.repeats = 2;
    element.pitch = 1.25f;
    element.amplitude = 0.8f;
    element.pan = 0.3f;
    element.follower = &element;
    started = retiringBuffers = 0;
    heard = false;
  }

  void ExpectEveryScene();

  void StartScene(int32_t frames) {
    StartEngine({1, {2}}, frames, 2000);
    // A fixed noise, so that every read and filter sees changing values.
    uint32_t seed = 12345u;
    for (int64_t i = 0; i < 2 * int64_t{gSampleFrames}; ++i) {
      seed = seed * 1664525u + 1013904223u;
      gSampleBuffer[i] = static_cast<int16_t>(seed >> 16);
    }
    BuildEnvelopeTimeTable();
    ComputeEnvelopeRates(sweep);
    ComputeEnvelopeRates(amp);
    for (int32_t z = 0; z < kSceneZones; ++z) MakeSceneZone(z);
  }

  // Zone z plays mode kModes[z % 9] through filter type z / 9. Regions of a few hundred
  // frames wrap, turn and crossfade within a buffer; every seventh zone plays once.
  void MakeSceneZone(int32_t z) {
    ZoneRecord& zone = sceneZones[z];
    FillNewZoneValues(zone, z);
    VoiceZoneCopy& play = zone.play;
    play.type = kZonePlay;
    play.start = 4000 + 1543 * z;
    play.length = 300 + 41 * z;
    play.end = play.start + play.length;
    play.absoluteStart = play.start;
    play.playMode = kModes[z % kModeCount];
    play.endMode = z % 7 == 3 ? 1 : 0;
    play.jumpToStart = 1;
    play.noControl = 1;
    play.outputBus = z % 4;
    play.fuzz = z % 3 == 0 ? 0.25f : 0.0f;
    play.overdrive = z % 5 == 1 ? 0.01f : 0.0f;
    play.filterType = z / kModeCount;
    play.filterFrequency = 0.02f + 0.005f * static_cast<float>(z % 6);
    play.filterQ = 0.4f + 0.05f * static_cast<float>(z % 8);
    play.filterFrequencyDepth = z % 2 == 0 ? 1.2f : 0.0f;
    play.filterQDepth = z % 4 == 1 ? 0.3f : 0.0f;
    play.patternElements = &element;
    play.patternNumber = 0;
    play.spiral = 5 + z % 11;
    play.scrub = 40 + z;
    play.resonance = 10.0f + static_cast<float>(z);
    play.resonanceDepth = 0.4f;
    zone.ampEnvelope = &amp;
    zone.frequencyEnvelope = zone.qEnvelope = &sweep;
    zone.velocityTable = -2;
    zone.transpose = 37 * (z % 9) - 120;
    zone.fineTune = z % 5;
  }

  void StartSceneVoice(int32_t z, int32_t n) {
    Voice* voice = PopFreeVoice();
    if (!voice) return;
    StartVoice(voice, &sceneZones[z], static_cast<int8_t>(n % kVoiceLayerCount), 36 + n * 7 % 60,
               60 + n % 60);
    PushActiveVoice(voice);
    ++started;
  }

  // The zone of the n-th voice started in a scene of 128 voices.
  static int32_t ZoneOf(Layout layout, int32_t n) {
    const int32_t type = layout == Layout::kGrouped ? n / 4 % kFilterTypes : n % kFilterTypes;
    return type * kModeCount + n * 5 % kModeCount;
  }

  // Renders the scene buffer by buffer and hashes every bus of every buffer (FNV-1a over the
  // bits). Between buffers, as note-offs and note-ons would, every fifth voice is released
  // and the free voices start again.
  uint64_t RenderScene(const Scene& scene) {
    StartScene(scene.frames);
    // One voice plays each filter type for a slot of buffers: it starts, is released half-way
    // and has retired before the slot ends.
    const int32_t slot = scene.frames == 64 ? 16 : 3;
    const int32_t buffers = kFilterTypes * slot;
    uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](const float* values, int32_t count) {
      const auto* bytes = reinterpret_cast<const unsigned char*>(values);
      for (size_t i = 0; i < sizeof(float) * static_cast<size_t>(count); ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211ull;
      }
    };
    int32_t n = 0;
    for (int32_t b = 0; b < buffers; ++b) {
      if (scene.layout == Layout::kOneVoice) {
        if (b % slot == 0 && !gActiveVoices) {
          StartSceneVoice(b / slot * kModeCount + scene.modeIndex, n++);
        } else if (b % slot == slot / 2 && gActiveVoices) {
          ReleaseVoice(*gActiveVoices);
        }
      } else {
        int32_t k = 0;
        for (Voice* voice = gActiveVoices; voice; voice = voice->Next) {
          if (++k % 5 == b % 5) ReleaseVoice(*voice);
        }
        while (gFreeVoices) StartSceneVoice(ZoneOf(scene.layout, n), n), ++n;
      }
      const int32_t before = gPlayingVoiceCount.load();
      RenderVoices();
      if (gPlayingVoiceCount.load() < before) ++retiringBuffers;
      const int64_t at = 2 * int64_t{gBusPosition.load()};
      for (float* bus : gOutputBuses) {
        mix(bus + at, 2 * scene.frames);
        for (int32_t i = 0; i < 2 * scene.frames; ++i) heard = heard || bus[at + i] != 0.0f;
      }
    }
    return hash;
  }

  EnvelopeRecord sweep, amp;
  PatternElement element;
  ZoneRecord sceneZones[kSceneZones] = {};
  int32_t started = 0;
  int32_t retiringBuffers = 0;
  bool heard = false;
};

const Scene kScenes[] = {
    {"forward_64", Layout::kOneVoice, 0, 64, 0x8bd0c2251b85b436ull},
    {"forward_2048", Layout::kOneVoice, 0, 2048, 0x35c6493ece3c5ae5ull},
    {"backward_64", Layout::kOneVoice, 1, 64, 0xfd4772a268f0dcfbull},
    {"backward_2048", Layout::kOneVoice, 1, 2048, 0x65e51cfd34bc4af4ull},
    {"forward_backward_64", Layout::kOneVoice, 2, 64, 0xafc23e360eed1a78ull},
    {"forward_backward_2048", Layout::kOneVoice, 2, 2048, 0x0abb9421cfab542eull},
    {"spiral_64", Layout::kOneVoice, 3, 64, 0x4864463978fe0ab4ull},
    {"spiral_2048", Layout::kOneVoice, 3, 2048, 0x35779c2be73962bfull},
    {"pattern_64", Layout::kOneVoice, 4, 64, 0x656b52f98aee6006ull},
    {"pattern_2048", Layout::kOneVoice, 4, 2048, 0xb87e70a4e09b13b4ull},
    {"pattern_crossfade_64", Layout::kOneVoice, 5, 64, 0xbccd9b76ba7fbdabull},
    {"pattern_crossfade_2048", Layout::kOneVoice, 5, 2048, 0xfc86ac0a7914b3a5ull},
    {"scrub_64", Layout::kOneVoice, 6, 64, 0x6c28a8e696ab6226ull},
    {"scrub_2048", Layout::kOneVoice, 6, 2048, 0x0d76f224f5eca64full},
    {"resonator_64", Layout::kOneVoice, 7, 64, 0xbd4c86a72a845f24ull},
    {"resonator_2048", Layout::kOneVoice, 7, 2048, 0x240699cb0b30f4ecull},
    {"two_table_64", Layout::kOneVoice, 8, 64, 0x07073df912265265ull},
    {"two_table_2048", Layout::kOneVoice, 8, 2048, 0xf28fcfbafe9a0b09ull},
    {"grouped_128_64", Layout::kGrouped, 0, 64, 0x091d925d485df3a2ull},
    {"grouped_128_2048", Layout::kGrouped, 0, 2048, 0x5154447218ead0c8ull},
    {"mixed_128_64", Layout::kMixed, 0, 64, 0x21115180650e7552ull},
    {"mixed_128_2048", Layout::kMixed, 0, 2048, 0xebd213e38662431full},
};

}  // namespace

// Every vector path this processor runs gives the same bits.
TEST_F(BusHashTest, EverySceneKeepsItsBusesBitForBitOnEveryPath) {
  for (const RenderPath path : {RenderPath::kBaseline, RenderPath::kAvx2}) {
    if (!UseRenderPath(path)) continue;
    SCOPED_TRACE(path == RenderPath::kAvx2 ? "AVX2 path" : "baseline path");
    ExpectEveryScene();
  }
  UseRenderPath(BestRenderPath());
}

void BusHashTest::ExpectEveryScene() {
  std::string table;
  for (const Scene& scene : kScenes) {
    TearDown();
    SetUp();
    const uint64_t hash = RenderScene(scene);
    char line[96];
    std::snprintf(line, sizeof line, "    {\"%s\", 0x%016llxull},\n", scene.name,
                  static_cast<unsigned long long>(hash));
    table += line;
    EXPECT_EQ(hash, scene.hash) << scene.name;
    // The scene plays what it is named for: voices start, and voices retire inside it.
    EXPECT_GE(started, scene.layout == Layout::kOneVoice ? kFilterTypes : 2 * kVoiceCount) << scene.name;
    EXPECT_GT(retiringBuffers, 0) << scene.name;
    EXPECT_TRUE(heard) << scene.name;
  }
  if (HasFailure()) std::printf("%s", table.c_str());
}
