// The engine on a stereo offline device with the three players made, and sample files of known
// content: AIFF files, Sample Library entries naming them, and pair 1 of the output read back.
#pragma once

#include <string>
#include <vector>

#include "data/records/SampleFileRecord.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/TempFolder.h"

struct PlayerFixture : EngineFixture {
  static constexpr int32_t kFrames = 256;  // frames per device buffer

  void SetUp() override;
  void TearDown() override;

  // Renders `buffers` device buffers and appends pair 1 (interleaved stereo) to `out`.
  static void Render(int32_t buffers, std::vector<float>& out);
  // Renders and runs the loaders' jobs after each buffer, as the 5 ms periodic task would.
  static void RenderWithJobs(int32_t buffers, std::vector<float>& out);

  // Known sound: sample c of frame k, never 0, the two channels apart.
  static int16_t Sound(int64_t frame, int32_t channel) {
    const int64_t v = (frame * 37 + channel * 5003) % 20000 - 10000;
    return static_cast<int16_t>(v == 0 ? 1 : v);
  }
  static std::vector<int16_t> SoundFrames(int32_t frames, int32_t channels);
  // Big-endian samples of Sound, as a raw data fork holds them.
  static std::vector<uint8_t> SoundBytes(int32_t frames, int32_t channels);

  // Whether the status line's next message holds both texts.
  static bool StatusSays(const std::string& what, const std::string& name);

  // An AIFF file of Sound in the test folder; returns its path.
  std::string WriteAiff(const std::string& name, int32_t frames, int32_t channels);
  // An AIFF file of these interleaved samples.
  std::string WriteAiffSamples(const std::string& name, const std::vector<int16_t>& samples,
                               int32_t channels);
  // A Sample Library entry naming the file, made as the Sample Library makes one.
  SampleFileRecord* Entry(const std::string& name);

  TempFolder folder;
  std::vector<SampleFileRecord*> entries;
};

// The value the players put on pair 1 for a sample at a volume byte.
inline float Expected(int16_t sample, int32_t volume) {
  return static_cast<float>(sample) * (static_cast<float>(volume) / 128.0f / 32767.0f);
}
