// The crossfade length and its derived values.
#include "engine/render/Crossfade.h"

#include "platform/realtime/EngineLock.h"

// Keeps the fade length, its step and its starting factor as one matching set, replaced together
// under the engine lock so that a renderer never combines old and new values; 128 frames give
// 1/128 and 127/128.
int32_t gCrossfadeFrames = 64;
float gCrossfadeStep = 1.0f / 64;
float gCrossfadeStart = 1.0f - 1.0f / 64;

bool SetCrossfadeFrames(int32_t frames) noexcept {
  if (frames < kMinCrossfadeFrames || frames > kMaxCrossfadeFrames) return false;
  const float step = 1.0f / static_cast<float>(frames);
  LockEngine();
  gCrossfadeFrames = frames;
  gCrossfadeStep = step;
  gCrossfadeStart = 1.0f - step;
  UnlockEngine();
  return true;
}
