// RenderTableOscillator: play mode 9, a mono oscillator over 512 values of the zone's two wave
// Tables, mixed by the wave-mix envelope and driven by the fuzz; the region is not used.
#include <cmath>

#include "data/records/BuiltinTables.h"
#include "engine/render/EnvelopeSteps.h"
#include "engine/render/StreamDriver.h"
#include "engine/render/StreamRenderers.h"
#include "engine/voices/ReleaseVoice.h"

namespace {

constexpr float kPeriod = 512.0f;

// A phase brought into 0 ..< 512 by floor modulo; one that is not finite becomes 0. Returns
// whether it had to move.
bool WrapPhase(float& phase) noexcept {
  if (phase >= 0.0f && phase < kPeriod) return false;
  if (!std::isfinite(phase)) {
    phase = 0.0f;
    return true;
  }
  phase -= kPeriod * std::floor(phase / kPeriod);
  if (!(phase >= 0.0f && phase < kPeriod)) phase = 0.0f;
  return true;
}

float TableValue(const float* table, float phase) noexcept {
  const int32_t k = static_cast<int32_t>(phase);
  return table[k];
}

template <typename Filter>
struct OscillatorFrames {
  static void Run(Voice& voice, VoiceZoneCopy& copy, const RenderSetup& setup) noexcept {
    const RenderSetup s = setup;
    Filter filter(voice);
    const bool once = copy.endMode != 0;
    const float* a = copy.waveTableA ? copy.waveTableA : gDefaultTable.values;
    const float* b = copy.waveTableB ? copy.waveTableB : gDefaultTable.values;
    const float fuzz = voice.Fuzz;
    const float drive = 1.0f + 16.0f * fuzz;
    // With fuzz the driven wave is clipped where the stream modes clip, within 0 .. 1.
    const bool clipped = fuzz > 0.0f;
    const float clip = s.clip < 0.0f ? 0.0f : (s.clip > 1.0f ? 1.0f : s.clip);
    const float mix0 = voice.WaveLevel;
    float mixSlope = 0.0f;
    StepWaveMixEnvelope(voice, mix0, mixSlope);
    float phase = voice.OscillatorPhase;
    const float speed = s.speed;
    for (int32_t i = 0; i < s.frames; ++i) {
      if (WrapPhase(phase) && once) ReleaseVoice(voice);
      float next = phase + 1.0f;
      if (WrapPhase(next) && once) ReleaseVoice(voice);
      const float w = phase - static_cast<float>(static_cast<int32_t>(phase));
      const float a0 = TableValue(a, phase), b0 = TableValue(b, phase);
      const float av = a0 + (TableValue(a, next) - a0) * w;
      const float bv = b0 + (TableValue(b, next) - b0) * w;
      const float mix = mix0 + mixSlope * static_cast<float>(i);
      float v = static_cast<float>((256.0 * (av * (1.0f - mix) + bv * mix) - 16800.0) / 32767.0);
      v *= drive;
      if (clipped) v = v > clip ? clip : (v < -clip ? -clip : v);
      const float fi = static_cast<float>(i);
      const float m = filter.Step(0, v * (s.level0 + s.levelSlope * fi));
      const float gain = s.gain0 + s.gainSlope * fi;
      s.bus[2 * i] += m * gain * (s.panLeft0 + s.panLeftSlope * fi);
      s.bus[2 * i + 1] += m * gain * (s.panRight0 + s.panRightSlope * fi);
      phase += speed;
    }
    voice.OscillatorPhase = phase;
    filter.Store(voice);
    FinishRamps(copy);
  }
};

}  // namespace

void RenderTableOscillator(Voice& voice, VoiceZoneCopy& copy) noexcept {
  RenderFrameByFrame<OscillatorFrames>(voice, copy);
}
