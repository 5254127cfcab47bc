// The per-frame filter step of each filter type: one channel's level-scaled sample in, the
// filtered sample out. A renderer loads a voice's coefficients and histories once per buffer,
// runs the step on every frame, and stores the histories back at the end of the buffer.
#pragma once

#include "engine/voices/Voice.h"

// A history of one channel: the last three inputs (oldest first) and the last three outputs.
// The recursion reads the two newest of each; sums are double, stored values single.
struct FilterHistory {
  float u[3];
  float y[3];
};

// Audio thread: writes `history` back into `stored`, a history that is not finite as zeros,
// so that one unstable buffer does not silence the voice's later notes.
void StoreFilterHistory(const FilterHistory& history, float* stored) noexcept;

inline void LoadFilterHistory(const float* stored, FilterHistory& history) noexcept {
  for (int i = 0; i < 3; ++i) {
    history.u[i] = stored[i];
    history.y[i] = stored[3 + i];
  }
}

inline float PushFilterHistory(FilterHistory& h, double u, double y) noexcept {
  h.u[0] = h.u[1];
  h.u[1] = h.u[2];
  h.u[2] = static_cast<float>(u);
  h.y[0] = h.y[1];
  h.y[1] = h.y[2];
  h.y[2] = static_cast<float>(y);
  return h.y[2];
}

// Filter types 0 and above 4: the sample passes unchanged.
struct NoFilterStep {
  explicit NoFilterStep(const Voice&) noexcept {}
  float Step(int, float x) noexcept { return x; }
  void Store(Voice&) const noexcept {}
};

// Type 1: u = s·x; y = (1 − r)(u − r·u[n−2]) + b1·y[n−1] + b2·y[n−2].
struct ResonatorStep {
  explicit ResonatorStep(const Voice& voice) noexcept
      : gain(voice.ResonatorGain), radius(voice.ResonatorRadius), b1(voice.ResonatorB1),
        b2(voice.ResonatorB2), scale(voice.ResonatorInputScale) {
    LoadFilterHistory(voice.ResonatorHistory, history[0]);
    LoadFilterHistory(voice.ResonatorHistory + 6, history[1]);
  }
  float Step(int channel, float x) noexcept {
    FilterHistory& h = history[channel];
    const double u = scale * x;
    const double y = gain * (u - radius * h.u[1]) + b1 * h.y[2] + b2 * h.y[1];
    return PushFilterHistory(h, u, y);
  }
  void Store(Voice& voice) const noexcept {
    StoreFilterHistory(history[0], voice.ResonatorHistory);
    StoreFilterHistory(history[1], voice.ResonatorHistory + 6);
  }
  double gain, radius, b1, b2, scale;
  FilterHistory history[2];
};

// Types 2 and 3: y = a0·x + a1·x[n−1] + a2·x[n−2] − b1·y[n−1] − b2·y[n−2].
struct BiquadStep {
  explicit BiquadStep(const Voice& voice) noexcept
      : a0(voice.BiquadA0), a1(voice.BiquadA1), a2(voice.BiquadA2), b1(voice.BiquadB1),
        b2(voice.BiquadB2) {
    LoadFilterHistory(voice.BiquadHistory, history[0]);
    LoadFilterHistory(voice.BiquadHistory + 6, history[1]);
  }
  float Step(int channel, float x) noexcept {
    FilterHistory& h = history[channel];
    const double y = a0 * x + a1 * h.u[2] + a2 * h.u[1] - b1 * h.y[2] - b2 * h.y[1];
    return PushFilterHistory(h, x, y);
  }
  void Store(Voice& voice) const noexcept {
    StoreFilterHistory(history[0], voice.BiquadHistory);
    StoreFilterHistory(history[1], voice.BiquadHistory + 6);
  }
  double a0, a1, a2, b1, b2;
  FilterHistory history[2];
};

// Type 4: three resonators of radius 0.993, each with its own input gain, summed.
struct FormantStep {
  explicit FormantStep(const Voice& voice) noexcept {
    for (int k = 0; k < 3; ++k) {
      cosine[k] = voice.FormantCos[k];
      gain[k] = voice.FormantGain[k];
      for (int c = 0; c < 2; ++c) LoadFilterHistory(voice.FormantHistory + 18 * c + 6 * k, history[c][k]);
    }
  }
  float Step(int channel, float x) noexcept {
    double sum = 0.0;
    for (int k = 0; k < 3; ++k) {
      FilterHistory& h = history[channel][k];
      const double u = gain[k] * x;
      const double y = 0.007 * (u - 0.993 * h.u[1]) + cosine[k] * h.y[2] - 0.986049 * h.y[1];
      PushFilterHistory(h, u, y);
      sum += y;
    }
    return static_cast<float>(sum);
  }
  void Store(Voice& voice) const noexcept {
    for (int c = 0; c < 2; ++c) {
      for (int k = 0; k < 3; ++k) StoreFilterHistory(history[c][k], voice.FormantHistory + 18 * c + 6 * k);
    }
  }
  double cosine[3], gain[3];
  FilterHistory history[2][3];
};
