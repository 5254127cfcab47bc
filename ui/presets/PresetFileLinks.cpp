// LinkSampleFileToClickedPreset and UnlinkSampleFileFromPreset.
#include "ui/presets/PresetFileLinks.h"

#include <atomic>
#include <string>

#include "app/alerts/Alerts.h"
#include "data/codecs/MacRoman.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/Libraries.h"
#include "data/samples/LocateMissingSampleFile.h"
#include "data/setup/SetupChanged.h"
#include "platform/realtime/EngineLock.h"
#include "ui/presets/PresetList.h"

namespace {

// Sets or removes the sample file link of a stored Preset and, when that slot is the current one,
// of the working copy gCurrentPreset too. Both copies change within one hold of the engine lock,
// so code that takes the lock does not see one linked and the other not. The row and the modified
// flag follow once the hold has ended.
constexpr int kAssignFileAlert = 88;
constexpr int kEmptyPresetAlert = 68;
constexpr size_t kLongestShownName = 23;
constexpr size_t kCutNameLength = 21;

bool StoredPreset(int32_t slot) { return slot >= 0 && slot < kMaxPresets && gPresets[slot] != nullptr; }

// A name of 23 characters is kept whole; one of 24 becomes its first 21 and "..", 23 again, so no
// result is longer than that.
std::string ShownFileName(const SampleFileRecord* entry) {
  if (entry == nullptr) return "";
  const std::string name = SampleFileLocation(*entry).name;
  return name.size() <= kLongestShownName ? name : name.substr(0, kCutNameLength) + "..";
}

void Link(PresetRecord& preset, SampleFileRecord* entry, int number, const std::string& name) {
  // A Preset that already has a mode keeps it; only 0 is replaced.
  if (preset.sampleFileMode == 0) preset.sampleFileMode = 1;
  preset.sampleFile = entry;
  preset.sampleFileNumber = number;
  SetField(preset.sampleFileName, name);
}

void Unlink(PresetRecord& preset) {
  preset.sampleFileMode = 0;
  preset.sampleFile = nullptr;
  preset.sampleFileNumber = 0;
}

}  // namespace

void LinkSampleFileToClickedPreset(SampleFileRecord* entry, int number, bool ask) {
  if (ask) NoteAlertByCode(kAssignFileAlert);
  const int32_t r = gClickedPresetRow;
  if (!StoredPreset(r)) {
    NoteAlertByCode(kEmptyPresetAlert);
    return;
  }
  // Made before the hold, so the lookup and the string work do not lengthen the time under the
  // lock.
  const std::string name = ShownFileName(entry);
  {
    const EngineLockHold hold;
    Link(*gPresets[r], entry, number, name);
    if (r == gCurrentPresetNumber.load(std::memory_order_acquire)) {
      // The slot's mode is copied first. It is not 0 after the Link above, so the next Link leaves
      // it alone and both copies end with the same mode.
      gCurrentPreset.sampleFileMode = gPresets[r]->sampleFileMode;
      Link(gCurrentPreset, entry, number, name);
    }
  }
  WritePresetRow(r, PresetRowWriter::Link);
  gPresetModified.store(1, std::memory_order_release);
  RebuildSampleList();
}

void UnlinkSampleFileFromPreset(int slot) {
  if (!StoredPreset(slot)) {
    NoteAlertByCode(kEmptyPresetAlert);
    return;
  }
  {
    const EngineLockHold hold;
    Unlink(*gPresets[slot]);
    if (slot == gCurrentPresetNumber.load(std::memory_order_acquire)) Unlink(gCurrentPreset);
  }
  // The hold ended with the block above, so the row is written without the engine lock.
  WritePresetRow(slot, PresetRowWriter::Renewed);
  gPresetModified.store(1, std::memory_order_release);
}
