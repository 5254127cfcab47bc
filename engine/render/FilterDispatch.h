// The choice, once per buffer, of the per-frame filter step a renderer's frame loop runs.
#pragma once

#include "engine/render/FilterStep.h"
#include "engine/render/VoiceFilter.h"

// Runs `frames.template operator()<Step>()` with the filter step of `type`.
template <typename Frames>
void WithFilterStep(int32_t type, Frames&& frames) noexcept {
  switch (type) {
    case kFilterResonator: frames.template operator()<ResonatorStep>(); break;
    case kFilterLowPass:
    case kFilterHighPass: frames.template operator()<BiquadStep>(); break;
    case kFilterFormants: frames.template operator()<FormantStep>(); break;
    default: frames.template operator()<NoFilterStep>(); break;
  }
}
