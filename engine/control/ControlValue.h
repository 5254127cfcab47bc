// Control values as the appliers receive them: whole numbers 0..127 from most sources, and a
// real number 0.0..128.0 from pitch bend. The rules read both through these two views.
#pragma once

#include <cstdint>

#include "engine/render/Saturate.h"

// Any thread: trunc(v).
constexpr int32_t WholeValue(int32_t v) noexcept { return v; }
inline int32_t WholeValue(float v) noexcept { return SaturatingTrunc(v); }

// Any thread: v as a real number.
constexpr float RealValue(int32_t v) noexcept { return static_cast<float>(v); }
constexpr float RealValue(float v) noexcept { return v; }
