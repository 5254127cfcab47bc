// Placeholders of the renderers of play modes 3 to 5 and 7 to 9.
#include "engine/render/LaterPlayModes.h"

void RenderSpiral(Voice&, VoiceZoneCopy&) noexcept {}
void RenderPattern(Voice&, VoiceZoneCopy&) noexcept {}
void RenderPatternCrossfade(Voice&, VoiceZoneCopy&) noexcept {}
void RenderScrub(Voice&, VoiceZoneCopy&) noexcept {}
void RenderResonator(Voice&, VoiceZoneCopy&) noexcept {}
void RenderTableOscillator(Voice&, VoiceZoneCopy&) noexcept {}
