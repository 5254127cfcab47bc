// ClearCurrentPreset and DeletePreset.
#include "ui/presets/PresetSlotCommands.h"

#include <atomic>

#include "app/alerts/Alerts.h"
#include "data/libraries/Libraries.h"
#include "data/records/PresetDefaults.h"
#include "data/samples/SampleBufferFlags.h"
#include "data/setup/SetupChanged.h"
#include "engine/voices/RetiredRecords.h"
#include "platform/realtime/EngineLock.h"
#include "ui/presets/PresetList.h"
#include "ui/setup/ShowPresetKey.h"

namespace {

constexpr int kClearPresetQuestion = 44;
constexpr int kDeletePresetQuestion = 45;
constexpr int kCurrentPresetAlert = 62;

// A record taken out of its slot: the audio thread may have copied it until the lock was let
// go, and the periodic task frees it.
void Retire(PresetRecord* preset) {
  if (preset == nullptr) return;
  RetireRecord(preset->activity, sizeof(PresetActivityBlock));
  RetireRecord(preset, sizeof(PresetRecord));
}

}  // namespace

void ClearCurrentPreset() {
  if (!QuestionByCode(kClearPresetQuestion)) return;
  const int32_t n = gCurrentPresetNumber.load(std::memory_order_acquire);
  if (n < 0 || n >= kMaxPresets) return;
  PresetRecord* fresh = MakeSlotPreset(n);
  if (fresh == nullptr) return;
  ShowWorkingCopyIfShowing(n);
  PresetRecord* old = nullptr;
  {
    const EngineLockHold hold;
    old = gPresets[n];
    gPresets[n] = fresh;
    gCurrentPreset = *fresh;
    gCurrentPresetNumber.store(n, std::memory_order_release);
    gEditedPresetNumber.store(n, std::memory_order_release);
    gEditedPreset.store(&gCurrentPreset, std::memory_order_release);
  }
  Retire(old);
  WritePresetRow(n, PresetRowWriter::Renewed);
  // Another number than the one shown, so that the periodic task shows the fresh Preset.
  gShownPresetNumber.store(n == kMaxPresets - 1 ? n - 1 : n + 1, std::memory_order_release);
  gSampleBufferModified.store(0, std::memory_order_release);
  gPresetModified.store(0, std::memory_order_release);
  gSetupChanged = 1;
}

void DeletePreset() {
  const int32_t r = gPresetListCell;
  if (r < 0 || r >= kMaxPresets || gPresets[r] == nullptr) return;
  if (r == gCurrentPresetNumber.load(std::memory_order_acquire)) {
    NoteAlertByCode(kCurrentPresetAlert);
    return;
  }
  if (!QuestionByCode(kDeletePresetQuestion)) return;
  ShowWorkingCopyIfShowing(r);
  PresetRecord* old = nullptr;
  {
    const EngineLockHold hold;
    old = gPresets[r];
    gPresets[r] = nullptr;
  }
  Retire(old);
  WritePresetRow(r, PresetRowWriter::SetupRead);
  gSetupChanged = 1;
}
