// Stepping of the envelope runners.
#include "engine/render/EnvelopeSteps.h"

#include "engine/devices/AudioDevices.h"

namespace {

// Levels are sums of many float steps and need not land on exactly 0, so the amplitude runner
// takes anything this small as silence.
constexpr float kEndLevel = 0.001f;

}  // namespace

void StepAmplitudeEnvelope(Voice& voice, float scale, float& slope) noexcept {
  AmpEnvelopeRunner& runner = voice.AmpEnvelope;
  const float frames = static_cast<float>(gOutputFrames);
  switch (runner.Stage) {
    case kStageAttack:
      voice.AmpLevel += runner.AttackStep;
      ++runner.Count;
      // AmpLevel has already moved by the whole step, while the slope spreads that change over the
      // buffer: a step of 0.1 at scale 0.5 over 64 frames gives about 0.00078 per frame. The ramp
      // therefore starts from the level before this call.
      slope = runner.AttackStep * scale / frames;
      // The step comes before the test, so a stage of 0 buffers still lasts one call. Count is
      // shared by all stages and must be 0 when the next one begins.
      if (runner.Count >= runner.AttackBuffers) {
        runner.Count = 0;
        runner.Stage = kStageDecay;
      }
      return;
    case kStageDecay:
      voice.AmpLevel += runner.DecayStep;
      ++runner.Count;
      slope = runner.DecayStep * scale / frames;
      if (runner.Count >= runner.DecayBuffers) {
        runner.Count = 0;
        runner.Stage = voice.AmpLevel <= kEndLevel ? kStageDone : kStageSustain;
      }
      return;
    case kStageRelease:
      // Tested before stepping, so a voice released when already silent ends without another step.
      if (voice.AmpLevel <= kEndLevel) {
        runner.Count = 0;
        runner.Stage = kStageDone;
        slope = 0.0f;
        return;
      }
      voice.AmpLevel += runner.ReleaseStep;
      ++runner.Count;
      slope = runner.ReleaseStep * scale / frames;
      if (runner.Count >= runner.ReleaseBuffers) {
        runner.Count = 0;
        runner.Stage = kStageDone;
      }
      return;
    // Sustain and Done hold the level; the slope must still be written, or the caller would keep
    // an old one.
    default:
      slope = 0.0f;
      return;
  }
}

void StepWaveMixEnvelope(Voice& voice, float current, float& slope) noexcept {
  EnvelopeRunner& runner = voice.WaveEnvelope;
  const float frames = static_cast<float>(gOutputFrames);
  if (runner.Stage == kStageAttack || runner.Stage == kStageDecay) {
    const bool attack = runner.Stage == kStageAttack;
    const float step = attack ? runner.AttackStep : runner.DecayStep;
    voice.WaveLevel += step;
    ++runner.Count;
    slope = step * current / frames;
    // Keeps the target equal to the level reached, so the first sustain buffer finds no difference
    // to glide over.
    runner.Level = voice.WaveLevel;
    if (runner.Count >= (attack ? runner.AttackBuffers : runner.DecayBuffers)) {
      runner.Count = 0;
      runner.Stage = attack ? kStageDecay : kStageSustain;
    }
    return;
  }
  // Going from 0.5 to a target of 0.75 over 64 frames gives a slope of about 0.0039. WaveLevel
  // takes the target at once, so the next call sees them equal and the slope returns to 0.
  if (runner.Level != current) {
    slope = (runner.Level - current) / frames;
    voice.WaveLevel = runner.Level;
  } else {
    slope = 0.0f;
  }
}

void StepSweepEnvelope(EnvelopeRunner& runner, bool endsAtZero) noexcept {
  switch (runner.Stage) {
    case kStageAttack:
      runner.Level += runner.AttackStep;
      if (++runner.Count >= runner.AttackBuffers) {
        runner.Count = 0;
        runner.Stage = kStageDecay;
      }
      return;
    case kStageDecay:
      runner.Level += runner.DecayStep;
      if (++runner.Count >= runner.DecayBuffers) {
        runner.Count = 0;
        runner.Stage = kStageSustain;
      }
      return;
    case kStageRelease:
      // Compares with exactly 0, not with kEndLevel: a sweep at any other level, however small,
      // runs its full release.
      if (endsAtZero && runner.Level == 0.0f) {
        runner.Count = 0;
        runner.Stage = kStageDone;
        return;
      }
      runner.Level += runner.ReleaseStep;
      if (++runner.Count >= runner.ReleaseBuffers) {
        runner.Count = 0;
        runner.Stage = kStageDone;
      }
      return;
    default:
      return;
  }
}
