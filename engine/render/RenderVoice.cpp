// RenderVoice: the choice of renderer by play mode.
#include "engine/render/RenderVoice.h"

#include <cstdint>

#include "engine/devices/AudioDevices.h"
#include "engine/memory/AudioMemory.h"
#include "engine/render/StreamRenderers.h"

// Sends one buffer of a voice to the renderer of its play mode. The guard holds for mode 9 too,
// although that one reads wave tables. The unsigned cast turns a negative mode into a large
// number, which falls to the default.
void RenderVoice(Voice& voice, VoiceZoneCopy& copy) noexcept {
  if (!gSampleBuffer || gSampleFrames <= 0 || gOutputFrames <= 0) return;
  switch (static_cast<uint32_t>(copy.playMode)) {
    case 0: RenderForward(voice, copy); break;
    case 1: RenderBackward(voice, copy); break;
    case 2: RenderForwardBackward(voice, copy); break;
    case 3: RenderSpiral(voice, copy); break;
    case 4: RenderPattern(voice, copy); break;
    case 5: RenderPatternCrossfade(voice, copy); break;
    case 7: RenderScrub(voice, copy); break;
    case 8: RenderResonator(voice, copy); break;
    case 9: RenderTableOscillator(voice, copy); break;
    default: break;
  }
}
