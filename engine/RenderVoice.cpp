// Placeholder of the voice renderer: the play modes are not built yet.
#include "engine/RenderVoice.h"

void RenderVoice(Voice&, VoiceZoneCopy&) noexcept {}
