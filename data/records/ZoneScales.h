// How the Zone editor turns the "Fuz" and "Res" settings into the play fields the renderers
// read. Restoring a parameter that lost its Controller uses the same scales, so that removing
// a Controller leaves the zone sounding as the editor set it. Any thread.
#pragma once

#include <cstdint>

constexpr float FuzzOfSetting(int32_t setting) noexcept { return static_cast<float>(setting) / 16.0f; }
constexpr float ResonanceOfSetting(int32_t setting) noexcept { return 2.0f * static_cast<float>(setting); }
