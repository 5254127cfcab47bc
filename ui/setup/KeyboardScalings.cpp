// The keyboard scalings.
#include "ui/setup/KeyboardScalings.h"

#include <atomic>

#include "data/hooks/DataUiHooks.h"
#include "data/setup/SetupChanged.h"
#include "platform/realtime/EngineLock.h"
#include "ui/setup/KeyPitchView.h"
#include "ui/setup/SetupWindowState.h"
#include "ui/setup/ShownPreset.h"

namespace {

// Each public function hands Scale its question number and a formula from key to cents. Scale
// asks, rewrites the selected layer's pitches, redraws the pitch fields when they are on view and
// marks the Preset modified.
constexpr int kChromaticQuestion = 63;
constexpr int kQuartertoneQuestion = 64;
constexpr int kUnisonQuestion = 65;

using PitchOfKey = float (*)(int32_t key);

void Scale(int question, PitchOfKey pitch) {
  const ShownPreset shown = TakeShownPreset();
  if (shown.preset == nullptr) return;
  const int32_t layer = SelectedLayer();
  // The Preset is captured before the question and compared again after it, because another one
  // may be shown by the time the answer comes. Asking before the hold below keeps the engine lock
  // free while the user decides.
  if (!AskQuestion(question) || !IsStillShown(shown)) return;
  {
    const EngineLockHold hold;
    for (int32_t k = 0; k < kKeyCount; ++k) shown.preset->keyPitch[layer][k] = pitch(k);
  }
  if (gTuningView != 0 && SetupWindowOpen()) DrawPitchFields();
  gPresetModified.store(1, std::memory_order_release);
  gSetupChanged = 1;
}

}  // namespace

void SetQuartertoneScale() {
  // Neighbouring keys lie 50 cents apart: key 0 gets 3000, key 60 gets 6000 and key 127 gets 9350.
  Scale(kQuartertoneQuestion, [](int32_t k) { return 3000.0f + 50.0f * static_cast<float>(k); });
}
void SetChromaticScale() {
  Scale(kChromaticQuestion, [](int32_t k) { return 100.0f * static_cast<float>(k); });
}
void SetUnisonScale() {
  Scale(kUnisonQuestion, [](int32_t) { return 6000.0f; });
}
