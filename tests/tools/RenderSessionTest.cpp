// The offline render of a tone scene: the frames a note gives, worked out by hand.
#include "tools/RenderSession.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The tone as the Sample Buffer holds it: 0.5 full scale, rounded to 16 bits.
double Tone(double hz, int32_t frame) {
  return std::lround(0.5 * 32767.0 * std::sin(2.0 * M_PI * hz * frame / 44100.0)) / 32767.0;
}

}  // namespace

TEST(RenderSession, AUnisonNoteSoundsAfterOneSilentBufferRampingInOverItsFirstBuffer) {
  RenderOptions options;
  options.toneHz = 1000.0;
  options.bufferFrames = 64;
  options.unison = true;
  options.tailSeconds = 0.01;  // 441 frames after the note
  options.zones = {{{"jumpToStart", "1"}, {"level", "0.5"}, {"levelPrevious", "0.5"}}};
  SmfSong song{0, 1, {{0.0, 0x90, 30, 127}}};  // any key: unison plays the zone's own pitch
  RenderResult result;
  std::string message;
  ASSERT_TRUE(RenderSong(options, song, {}, result, message)) << message;
  // 1 + 441 frames wanted: 7 buffers of 64.
  ASSERT_EQ(result.frames, 448);
  ASSERT_EQ(result.samples.size(), 896u);
  for (int32_t i = 0; i < 64; ++i) ASSERT_EQ(result.samples[2 * i], 0.0f) << i;
  // Envelope "On Off": the attack rises from 0 to 1 across one buffer, velocity 127 gives
  // gain 1, then the level of 0.5, both pans at 1.
  for (int32_t i = 0; i < 64; ++i) {
    const double expected = Tone(1000.0, i) * 0.5 * (i / 64.0);
    ASSERT_NEAR(result.samples[2 * (64 + i)], expected, 1e-6) << i;
    ASSERT_NEAR(result.samples[2 * (64 + i) + 1], expected, 1e-6) << i;
  }
  for (int32_t i = 64; i < 384; ++i) {
    ASSERT_NEAR(result.samples[2 * (64 + i)], Tone(1000.0, i) * 0.5, 1e-5) << i;
  }
  EXPECT_DOUBLE_EQ(result.voiceSeconds, 6 * 64 / 44100.0);
  EXPECT_NEAR(result.peak, 0.25, 1e-4);
  EXPECT_EQ(result.clipped, 0);
  EXPECT_EQ(result.midiEvents, 1);
  EXPECT_EQ(result.midiDropped, 0u);
}

TEST(RenderSession, ChromaticKeysChangeThePitch) {
  RenderOptions options;
  options.toneHz = 441.0;
  options.bufferFrames = 64;
  options.tailSeconds = 0.01;
  options.zones = {{{"jumpToStart", "1"}}};
  SmfSong song{0, 1, {{0.0, 0x90, 72, 127}}};  // an octave above key 60: two frames a frame
  RenderResult result;
  std::string message;
  ASSERT_TRUE(RenderSong(options, song, {}, result, message)) << message;
  for (int32_t i = 64; i < 128; ++i) {
    ASSERT_NEAR(result.samples[2 * (64 + i)], Tone(441.0, 2 * i), 1e-5) << i;
  }
}

TEST(RenderSession, ABadZoneFieldIsNamed) {
  RenderOptions options;
  options.zones = {{{"voiceLimit", "0"}}};
  RenderResult result;
  std::string message;
  EXPECT_FALSE(RenderSong(options, SmfSong{0, 1, {}}, {}, result, message));
  EXPECT_NE(message.find("voiceLimit"), std::string::npos);
  options.zones = {{{"colourful", "1"}}};
  EXPECT_FALSE(RenderSong(options, SmfSong{0, 1, {}}, {}, result, message));
  EXPECT_NE(message.find("unknown zone field colourful"), std::string::npos);
}

TEST(RenderSession, ARoutedLastVelocityGlidesTheLevelAcrossTheBufferAfterTheNote) {
  RenderOptions options;
  options.toneHz = 1000.0;
  options.bufferFrames = 64;
  options.unison = true;
  options.tailSeconds = 0.005;
  options.zones = {{{"jumpToStart", "1"}, {"level", "0.5"}, {"levelPrevious", "0.5"}}};
  options.routes = {{0, 134, 1u << 4}};  // last velocity to "Output level"
  SmfSong song{0, 1, {{0.0, 0x90, 30, 127}}};
  RenderResult result;
  std::string message;
  ASSERT_TRUE(RenderSong(options, song, {}, result, message)) << message;
  ASSERT_GE(result.frames, 192);
  // The voice starts at the zone's level 0.5; the velocity 127 then sets the zone to 1 and the
  // voice glides there across its first buffer, under the attack ramp, and stays.
  for (int32_t i = 0; i < 64; ++i) {
    const double level = 0.5 + 0.5 * i / 64.0;
    ASSERT_NEAR(result.samples[2 * (64 + i)], Tone(1000.0, i) * (i / 64.0) * level, 1e-5) << i;
  }
  for (int32_t i = 64; i < 128; ++i)
    ASSERT_NEAR(result.samples[2 * (64 + i)], Tone(1000.0, i), 1e-5) << i;
}

TEST(RenderSession, EveryPlayModeSoundsAndThePatternModePlaysItsElement) {
  for (const char* mode : {"3", "4", "5", "7", "8", "9"}) {
    SCOPED_TRACE(mode);
    RenderOptions options;
    options.toneHz = 1000.0;
    options.bufferFrames = 64;
    options.unison = true;
    options.tailSeconds = 0.05;
    options.zones = {{{"jumpToStart", "1"}, {"playMode", mode}}};
    SmfSong song{0, 1, {{0.0, 0x90, 60, 127}}};
    RenderResult result;
    std::string message;
    ASSERT_TRUE(RenderSong(options, song, {}, result, message)) << message;
    ASSERT_GT(result.frames, 2000);
    EXPECT_GT(result.peak, 0.01);
    for (float v : result.samples) ASSERT_TRUE(std::isfinite(v));
    if (mode[0] == '4') {
      // The default Pattern: 441 frames four times over, then the next 441 from where the
      // read point got to.
      for (int32_t i = 64; i < 2000; ++i) {
        const int32_t frame = 441 * (i / (4 * 441)) + i % 441;
        ASSERT_NEAR(result.samples[2 * (64 + i)], Tone(1000.0, frame), 1e-5) << i;
      }
    }
  }
}

TEST(RenderSession, AModulatorOnOutputLevelStepsTheLevelEachBuffer) {
  // Controller 1 steps Table 1 (0, 64, 127) once per 64-frame buffer and drives "Output level"
  // of layer 0. The voice starts in buffer 1 with its slot at step 0, so each buffer takes the
  // next entry: 64, 127, 0 (wrapped), 64, and the renderer glides to it across the buffer.
  RenderOptions options;
  options.toneHz = 1000.0;
  options.bufferFrames = 64;
  options.unison = true;
  options.tailSeconds = 0.008;
  options.zones = {{{"jumpToStart", "1"}, {"level", "0.5"}, {"levelPrevious", "0.5"}}};
  options.tables = {{1, {0.0f, 64.0f, 127.0f}}};
  options.controllers = {{1, {{"rate", "1"}, {"waveTableNumber", "1"}}}};
  options.routes = {{0, 135, 1u << 4}};
  SmfSong song{0, 1, {{0.0, 0x90, 30, 127}}};
  RenderResult result;
  std::string message;
  ASSERT_TRUE(RenderSong(options, song, {}, result, message)) << message;
  ASSERT_GE(result.frames, 320);
  const double levels[] = {0.5, 64.0 / 127.0, 1.0, 0.0, 64.0 / 127.0};
  for (int32_t b = 1; b <= 4; ++b) {
    for (int32_t i = 0; i < 64; ++i) {
      const int32_t frame = 64 * (b - 1) + i;
      const double level = levels[b - 1] + (levels[b] - levels[b - 1]) * i / 64.0;
      const double attack = b == 1 ? i / 64.0 : 1.0;
      ASSERT_NEAR(result.samples[2 * (64 + frame)], Tone(1000.0, frame) * attack * level, 1e-5)
          << b << " " << i;
    }
  }
}

TEST(RenderSession, ASustainedNoteSoundsUntilThePedalGoesUp) {
  // 64-frame buffers; each event acts after the buffer it falls in. The note starts in buffer
  // 1; its note-off at frame 640 (buffer 10) comes under the pedal, so only the pedal-up at
  // frame 1280 (buffer 20) releases it: "On Off" falls to 0 across buffer 21, silent from 1408.
  RenderOptions options;
  options.toneHz = 1000.0;
  options.bufferFrames = 64;
  options.unison = true;
  options.tailSeconds = 0.01;
  options.zones = {{{"jumpToStart", "1"}, {"level", "0.5"}, {"levelPrevious", "0.5"}}};
  const double frame = 1.0 / 44100.0;
  SmfSong song{0, 1,
               {{0.0, 0x90, 60, 127},
                {0.0, 0xB0, 64, 127},
                {640 * frame, 0x80, 60, 0},
                {1280 * frame, 0xB0, 64, 0}}};
  RenderResult result;
  std::string message;
  ASSERT_TRUE(RenderSong(options, song, {}, result, message)) << message;
  ASSERT_GT(result.frames, 1600);
  for (int32_t k = 128; k < 1344; ++k) {
    ASSERT_NEAR(result.samples[2 * k], Tone(1000.0, k - 64) * 0.5, 1e-5) << k;
  }
  for (int32_t k = 1344; k < 1408; ++k) {
    ASSERT_LE(std::fabs(result.samples[2 * k]), std::fabs(Tone(1000.0, k - 64) * 0.5) + 1e-6) << k;
  }
  for (int32_t k = 1408; k < result.frames; ++k) ASSERT_EQ(result.samples[2 * k], 0.0f) << k;
}
