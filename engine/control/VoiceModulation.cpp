// Placeholders of the modulation update: the Controller stepping is not built yet.
#include "engine/control/VoiceModulation.h"

void UpdateVoiceModulation(Voice&, VoiceZoneCopy&, int32_t) noexcept {}

void StopVoiceModulation(Voice&) noexcept {}
