// OfferToSaveSetup.
#include "data/setup/SaveQuestion.h"

#include "data/hooks/DataUiHooks.h"
#include "data/setup/PresetStore.h"
#include "data/samples/RecordingPreferences.h"
#include "data/samples/SampleBufferFlags.h"
#include "data/setup/SaveSetup.h"
#include "data/setup/SetupChanged.h"

namespace {

// Settles whether the caller may give up the current Setup. With nothing to save it agrees without
// asking; otherwise a Save answer first deals with the edited Preset and then lets the result of
// SaveSetup decide.
constexpr int kAnswerSave = 1;
constexpr int kAnswerCancel = 2;
constexpr int kStorePresetQuestion = 43;

}  // namespace

bool OfferToSaveSetup(std::string_view title, StoreOnSave store) {
  const bool bufferChanged = gSampleBufferModified.load(std::memory_order_acquire) != 0;
  if (!gSetupChanged && !gPresetModified && !(bufferChanged && SaveBufferWithSetupPreference()))
    return true;
  const int answer = AskSaveChanges(title, "Do you want to save the current Setup?");
  if (answer == kAnswerCancel) return false;
  if (answer != kAnswerSave) return true;
  if (store == StoreOnSave::Always) {
    if (gPresetModified || bufferChanged) StoreCurrentPreset();
  } else if (gPresetModified) {
    if (AskQuestion(kStorePresetQuestion)) StoreCurrentPreset();
    else gPresetModified = 0;
  }
  return SaveSetup() == 0;
}
