// Filter coefficients and the frequency and Q sweeps.
#include "engine/render/VoiceFilter.h"

#include <cmath>
#include <numbers>

#include "engine/render/EnvelopeSteps.h"

namespace {

// Turns frequency and Q into filter coefficients held in the voice, and moves them once per buffer
// while their envelopes sweep. Each setter stores its own half (warp, damping, radius or ratios)
// and rebuilds the coefficients that combine both from the stored other half, so one can change
// without the other being known. A new voice therefore needs both halves set before its
// coefficients are meaningful. The sweep limits its values first and then goes through the same
// setters, chosen by filter type.
constexpr double kPi = std::numbers::pi;
constexpr double kLeastBiquadFrequency = 0.001;  // tan(0) has no inverse
constexpr double kMostBiquadFrequency = 0.74;    // above 0.75 the warp changes sign
constexpr double kMostQ = 0.999;                 // a radius of 1 or more never decays

// `value` within lo..hi; NaN gives lo.
double Within(double value, double lo, double hi) noexcept {
  if (!(value >= lo)) return lo;
  return value > hi ? hi : value;
}

double AtMost(double value, double hi) noexcept { return value > hi ? hi : value; }

// The five biquad coefficients from the stored warp c and damping d; the low-pass and the
// high-pass differ only in the signs of a1 and b1.
void SetBiquad(Voice& voice, bool lowPass) noexcept {
  const double c = voice.BiquadWarp;
  const double d = voice.BiquadDamping;
  // Shared divisor of all five coefficients. With c = 1 and d = 1.4 it gives a0 = 1 / 3.4, about
  // 0.294, b1 = 0 and b2 = 0.6 / 3.4, about 0.176.
  const double a0 = 1.0 / (1.0 + d * c + c * c);
  voice.BiquadA0 = a0;
  voice.BiquadA1 = lowPass ? 2.0 * a0 : -2.0 * a0;
  voice.BiquadA2 = a0;
  voice.BiquadB1 = lowPass ? 2.0 * (1.0 - c * c) * a0 : 2.0 * (c * c - 1.0) * a0;
  voice.BiquadB2 = (1.0 - d * c + c * c) * a0;
}

void SetBiquadDamping(Voice& voice, double q) noexcept {
  // Damping falls as q rises: 0.7 gives 1.4 and the cap of 0.999 gives about 0.025. It would reach
  // zero just above q = 1.004.
  voice.BiquadDamping = 1.4 - 4.6 * (AtMost(q, kMostQ) - 0.7);
}

// Formants 2 and 3 from the stored first frequency and ratios.
void SetUpperFormants(Voice& voice) noexcept {
  const double f1 = voice.FormantFrequency[0];
  // With f1 = 0.3 and ratios 0.6 and 0.75, f2 is 0.37 * 0.6 = 0.222 and f3 is 0.4 * 0.75 = 0.3.
  const double f2 = (0.07 + f1) * voice.FormantRatio[0];
  const double f3 = (0.1 + f1) * voice.FormantRatio[1];
  voice.FormantFrequency[1] = f2;
  voice.FormantFrequency[2] = f3;
  voice.FormantCos[1] = 1.986 * std::cos(kPi * f2);
  voice.FormantCos[2] = 1.986 * std::cos(kPi * f3);
  voice.FormantGain[1] = 4.0 * (0.993 + f2);
  voice.FormantGain[2] = 6.0 * (0.993 + f3);
}

// In the other stages the sweep stands still, so the coefficients are left as they are.
bool Sweeping(int32_t stage) noexcept {
  return stage == kStageAttack || stage == kStageDecay || stage == kStageRelease;
}

}  // namespace

void SetResonatorFrequency(Voice& voice, double f) noexcept {
  const double r = voice.ResonatorRadius;
  voice.ResonatorFrequency = f;
  // Gain and B2 depend on the radius alone and stay valid here.
  voice.ResonatorB1 = 2.0 * r * std::cos(kPi * f);
  voice.ResonatorInputScale = 3.0 * (f + r);
}

void SetResonatorQ(Voice& voice, double q) noexcept {
  const double r = AtMost(q, kMostQ);
  const double f = voice.ResonatorFrequency;
  // Q is used directly as the radius: 0.9 gives a gain of 0.1 and a B2 of -0.81.
  voice.ResonatorRadius = r;
  voice.ResonatorGain = 1.0 - r;
  voice.ResonatorB2 = -r * r;
  voice.ResonatorB1 = 2.0 * r * std::cos(kPi * f);
  voice.ResonatorInputScale = 3.0 * (f + r);
}

void SetLowPassFrequency(Voice& voice, double f) noexcept {
  const double used = Within(f, kLeastBiquadFrequency, kMostBiquadFrequency);
  // The low-pass stores the reciprocal of the tangent and the high-pass the tangent itself, so a
  // change between the two types needs the frequency set again. Both give 1 at f = 0.375, a
  // quarter of pi.
  voice.BiquadWarp = 1.0 / std::tan(kPi * used / 1.5);
  SetBiquad(voice, true);
}

void SetLowPassQ(Voice& voice, double q) noexcept {
  SetBiquadDamping(voice, q);
  SetBiquad(voice, true);
}

void SetHighPassFrequency(Voice& voice, double f) noexcept {
  const double used = Within(f, kLeastBiquadFrequency, kMostBiquadFrequency);
  voice.BiquadWarp = std::tan(kPi * used / 1.5);
  SetBiquad(voice, false);
}

void SetHighPassQ(Voice& voice, double q) noexcept {
  SetBiquadDamping(voice, q);
  SetBiquad(voice, false);
}

void SetFormantFrequency(Voice& voice, double f) noexcept {
  voice.FormantFrequency[0] = f;
  voice.FormantCos[0] = 1.986 * std::cos(kPi * f);
  voice.FormantGain[0] = 4.0 * (0.993 + f);
  // The upper formants are derived from the first, so they move with it.
  SetUpperFormants(voice);
}

void SetFormantQ(Voice& voice, double q) noexcept {
  // Here Q sets the spacing of the formants: 0.9 gives ratios 0.6 and 0.75, and 0.6 gives zero for
  // both.
  voice.FormantRatio[0] = 2.0 * (q - 0.6);
  voice.FormantRatio[1] = 2.5 * (q - 0.6);
  SetUpperFormants(voice);
}

void SetFilterFrequency(Voice& voice, int32_t type, double f) noexcept {
  switch (type) {
    case kFilterResonator: SetResonatorFrequency(voice, f); break;
    case kFilterLowPass: SetLowPassFrequency(voice, f); break;
    case kFilterHighPass: SetHighPassFrequency(voice, f); break;
    case kFilterFormants: SetFormantFrequency(voice, f); break;
    default: break;
  }
}

void SetFilterQ(Voice& voice, int32_t type, double q) noexcept {
  switch (type) {
    case kFilterResonator: SetResonatorQ(voice, q); break;
    case kFilterLowPass: SetLowPassQ(voice, q); break;
    case kFilterHighPass: SetHighPassQ(voice, q); break;
    case kFilterFormants: SetFormantQ(voice, q); break;
    default: break;
  }
}

void UpdateVoiceFilter(Voice& voice, const VoiceZoneCopy& copy) noexcept {
  const int32_t type = copy.filterType;
  // Without a depth the envelope is not even stepped.
  if (copy.filterFrequencyDepth != 0.0f && Sweeping(voice.FreqEnvelope.Stage)) {
    StepSweepEnvelope(voice.FreqEnvelope, false);
    // Level 1, depth 1 and a base of 0.2 give 0.339 + 0.2 = 0.539.
    float f = static_cast<float>(0.338 * voice.FreqEnvelope.Level + 0.001) *
                  copy.filterFrequencyDepth +
              copy.filterFrequency;
    // This range suits the types in common; the low-pass and high-pass setters narrow it further
    // to 0.74.
    if (f > 0.89f) {
      f = 0.89f;
    } else if (f < 0.0f) {
      f = 0.0f;
    }
    SetFilterFrequency(voice, type, f);
  }
  if (copy.filterQDepth != 0.0f && Sweeping(voice.QEnvelope.Stage)) {
    StepSweepEnvelope(voice.QEnvelope, true);
    float q = static_cast<float>(0.298 * voice.QEnvelope.Level) * copy.filterQDepth +
              copy.filterQ;
    if (q > 0.99f) {
      q = 0.99f;
    } else if (q < 0.6f) {
      // The floor of 0.6 keeps the formant ratios from going negative.
      q = 0.6f;
    }
    SetFilterQ(voice, type, q);
  }
}
