/*
 * Checks the voice filters in two stages: the coefficients that a frequency and a Q setting
 * produce, and the samples that come out when they run. The settings go into a Voice, a step
 * object is built from it and fed one sample of one channel at a time, and Store puts the history
 * back into the voice. Results are held against fixed numbers, the known gains at DC and Nyquist,
 * or the bounds of a stable filter.
 */
#include "engine/render/VoiceFilter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/FilterStep.h"

namespace {

// Worked out with a separate script from the formulas at f = 0.2, q = 0.8.
struct ImpulseCase {
  int32_t type;
  // The first five outputs for an input of 1 followed by zeros. The resonator, for example, begins
  // at gain 0.2 times input scale 3, which is 0.6.
  double response[5];
};
const ImpulseCase kImpulses[] = {
    {kFilterResonator, {0.6000000238418579, 0.7766563296318054, 0.14132505655288696,
                        -0.31412506103515625, -0.49706006050109863}},
    {kFilterLowPass, {0.12260978668928146, 0.3668282628059387, 0.42731136083602905,
                      0.24691057205200195, 0.03881332278251648}},
    {kFilterHighPass, {0.6185272932052612, -0.6235775351524353, -0.2982584536075592,
                       0.004912151955068111, 0.14871439337730408}},
    {kFilterFormants, {0.11223799735307693, 0.1963529884815216, 0.12255101650953293,
                       0.024832163006067276, -0.07031577080488205}},
};

Voice FilteredVoice(int32_t type, double f, double q) {
  Voice voice;
  SetFilterFrequency(voice, type, f);
  SetFilterQ(voice, type, q);
  return voice;
}

// Feeds channel 0 a constant 1, or 1 and -1 in turn, and returns the last output, once the
// start-up swing has died away. Store is not called, so a second run on the same voice doesn't
// continue from the first one's history.
template <typename Step>
double Settle(Voice& voice, bool alternate, int frames = 4000) {
  Step step(voice);
  float y = 0.0f;
  for (int i = 0; i < frames; ++i) y = step.Step(0, alternate && i % 2 ? -1.0f : 1.0f);
  return y;
}

}  // namespace

TEST(FilterCoefficients, EachTypeAtOneSetting) {
  const Voice res = FilteredVoice(kFilterResonator, 0.2, 0.8);
  // The gain is 1 - q, B1 is 2q cos(pi f) and B2 is minus q squared.
  EXPECT_NEAR(res.ResonatorGain, 0.19999999999999996, 1e-12);
  EXPECT_NEAR(res.ResonatorB1, 1.294427190999916, 1e-12);
  EXPECT_NEAR(res.ResonatorB2, -0.64, 1e-12);
  EXPECT_NEAR(res.ResonatorInputScale, 3.0, 1e-12);

  const Voice lp = FilteredVoice(kFilterLowPass, 0.2, 0.8);
  // Warp is 1 / tan(pi f / 1.5), and damping at this q is 1.4 - 4.6 (q - 0.7) = 0.94. A0 is then 1
  // / (1 + damping * warp + warp squared), about 1 / 8.156.
  EXPECT_NEAR(lp.BiquadWarp, 2.2460367739042164, 1e-12);
  EXPECT_NEAR(lp.BiquadDamping, 0.94, 1e-12);
  EXPECT_NEAR(lp.BiquadA0, 0.12260978722416521, 1e-12);
  EXPECT_NEAR(lp.BiquadA1, 0.24521957444833042, 1e-12);
  EXPECT_NEAR(lp.BiquadA2, 0.12260978722416521, 1e-12);
  EXPECT_NEAR(lp.BiquadB1, -0.9918350001247721, 1e-12);
  EXPECT_NEAR(lp.BiquadB2, 0.48227414902143295, 1e-12);

  const Voice hp = FilteredVoice(kFilterHighPass, 0.2, 0.8);
  // The high-pass warp is the reciprocal of the low-pass one, which leaves B1 and B2 equal to
  // those above; only the A values differ.
  EXPECT_NEAR(hp.BiquadWarp, 0.4452286853085361, 1e-12);
  EXPECT_NEAR(hp.BiquadA0, 0.6185272872865513, 1e-12);
  EXPECT_NEAR(hp.BiquadA1, -1.2370545745731025, 1e-12);
  EXPECT_NEAR(hp.BiquadB1, -0.9918350001247721, 1e-12);
  EXPECT_NEAR(hp.BiquadB2, 0.482274149021433, 1e-12);

  const Voice fm = FilteredVoice(kFilterFormants, 0.2, 0.8);
  const double frequencies[3] = {0.2, 0.108, 0.15};
  const double cosines[3] = {1.6067077508286456, 1.8727792042832287, 1.7695389570380984};
  const double gains[3] = {4.772, 4.404, 6.858};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(fm.FormantFrequency[k], frequencies[k], 1e-12) << k;
    EXPECT_NEAR(fm.FormantCos[k], cosines[k], 1e-12) << k;
    EXPECT_NEAR(fm.FormantGain[k], gains[k], 1e-12) << k;
  }
}

TEST(FilterStep, ImpulseResponsesOfEveryType) {
  for (const ImpulseCase& c : kImpulses) {
    SCOPED_TRACE(c.type);
    Voice voice = FilteredVoice(c.type, 0.2, 0.8);
    float out[5];
    switch (c.type) {
      case kFilterResonator: {
        ResonatorStep step(voice);
        for (int i = 0; i < 5; ++i) out[i] = step.Step(0, i == 0 ? 1.0f : 0.0f);
        break;
      }
      case kFilterFormants: {
        FormantStep step(voice);
        for (int i = 0; i < 5; ++i) out[i] = step.Step(0, i == 0 ? 1.0f : 0.0f);
        break;
      }
      default: {
        BiquadStep step(voice);
        for (int i = 0; i < 5; ++i) out[i] = step.Step(0, i == 0 ? 1.0f : 0.0f);
        break;
      }
    }
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(out[i], c.response[i], 1e-6 * std::fabs(c.response[i]) + 1e-9) << i;
  }
}

TEST(FilterStep, LowPassPassesDcAndStopsNyquistAndTheHighPassTheReverse) {
  Voice lp = FilteredVoice(kFilterLowPass, 0.3, 0.7);
  EXPECT_NEAR(Settle<BiquadStep>(lp, false), 1.0, 1e-5);
  EXPECT_NEAR(Settle<BiquadStep>(lp, true), 0.0, 1e-5);
  Voice hp = FilteredVoice(kFilterHighPass, 0.3, 0.7);
  EXPECT_NEAR(Settle<BiquadStep>(hp, false), 0.0, 1e-5);
  // The last of the 4000 inputs is -1, so the output settles near -1 and only its size is
  // compared.
  EXPECT_NEAR(std::fabs(Settle<BiquadStep>(hp, true)), 1.0, 1e-5);
}

TEST(FilterStep, TheTwoChannelsKeepTheirOwnHistories) {
  Voice voice = FilteredVoice(kFilterLowPass, 0.2, 0.8);
  BiquadStep step(voice);
  step.Step(0, 1.0f);
  EXPECT_EQ(step.Step(1, 0.0f), 0.0f);
  step.Store(voice);
  // Each channel has six history values, so slot 2, the newest input of channel 0, has its
  // counterpart at 2 + 6 = 8.
  EXPECT_EQ(voice.BiquadHistory[2], 1.0f);
  EXPECT_EQ(voice.BiquadHistory[8], 0.0f);
}

TEST(FilterCoefficients, SettingsBeyondTheStableRangeAreHeldInsideIt) {
  // f = 0 has no warp, f above 0.75 turns the low-pass unstable, q = 1 never decays.
  for (int32_t type : {kFilterLowPass, kFilterHighPass}) {
    // At 0.75 the angle pi f / 1.5 is a quarter turn, where the tangent has no finite value. A NaN
    // that got through would fail the comparisons below, as it is never less than anything.
    for (double f : {0.0, 0.89, 0.75, std::nan("")}) {
      Voice voice = FilteredVoice(type, f, 1.2);
      const double b1 = voice.BiquadB1, b2 = voice.BiquadB2;
      EXPECT_TRUE(std::isfinite(voice.BiquadA0)) << type << " " << f;
      // Poles inside the unit circle: |b2| < 1 and |b1| < 1 + b2.
      EXPECT_LT(std::fabs(b2), 1.0) << type << " " << f;
      EXPECT_LT(std::fabs(b1), 1.0 + b2) << type << " " << f;
    }
  }
  Voice res = FilteredVoice(kFilterResonator, 0.3, 1.5);
  EXPECT_NEAR(res.ResonatorRadius, 0.999, 1e-12);
  // A stable setting is untouched.
  Voice lp = FilteredVoice(kFilterLowPass, 0.74, 0.99);
  EXPECT_NEAR(lp.BiquadWarp, 1.0 / std::tan(std::acos(-1.0) * 0.74 / 1.5), 1e-12);
  EXPECT_NEAR(lp.BiquadDamping, 1.4 - 4.6 * 0.29, 1e-12);
}

TEST(FilterHistory, ANonFiniteHistoryIsStoredAsZeros) {
  Voice voice;
  // Outputs feed back into later outputs, so one infinite value would never die away; the whole
  // history is dropped, finite entries included.
  FilterHistory history{{1.0f, 2.0f, 3.0f}, {4.0f, INFINITY, 6.0f}};
  StoreFilterHistory(history, voice.BiquadHistory);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(voice.BiquadHistory[i], 0.0f);
  FilterHistory fine{{1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}};
  StoreFilterHistory(fine, voice.BiquadHistory);
  EXPECT_EQ(voice.BiquadHistory[4], 5.0f);
}
