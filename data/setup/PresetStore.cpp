// Storing the current Preset and clamping the Presets' sample regions.
#include "data/setup/PresetStore.h"

#include <cstdio>

#include "data/hooks/DataUiHooks.h"
#include "data/setup/EnvironmentList.h"
#include "data/libraries/Libraries.h"
#include "data/codecs/MacRoman.h"
#include "data/records/PresetDefaults.h"
#include "data/samples/SampleBufferFlags.h"
#include "data/samples/SampleBufferSize.h"
#include "data/setup/SetupChanged.h"
#include "platform/realtime/EngineLock.h"

int32_t gStatusRangeStart;
int32_t gStatusRangeLength;

namespace {

void ClampRegion(int32_t& start, int32_t& length, int32_t frames) {
  if (start > frames || start < 0) start = 0;
  if (length < 0 || static_cast<int64_t>(start) + length > frames) length = frames - start;
  if (length == 0) length = frames - start;
}

}  // namespace

std::string StoredPresetRow(const PresetRecord& preset, int32_t slot) {
  const std::string name(BoundedField(preset.name));
  const std::string file(BoundedField(preset.sampleFileName));
  char row[96];
  static constexpr char kMarks[] = {0, '\xa5', '\xbc', '\xbf'};
  switch (preset.sampleFileMode) {
    case 1:
    case 2:
    case 3:
      std::snprintf(row, sizeof row, "%3d     %-16s    %c   %-24s", slot + 1, name.c_str(),
                    kMarks[preset.sampleFileMode], file.c_str());
      break;
    case 4:
      std::snprintf(row, sizeof row, "%3d     %-16s    x             ---         ", slot + 1,
                    name.c_str());
      break;
    default:
      std::snprintf(row, sizeof row, "%3d     %-16s    -             ---         ", slot + 1,
                    name.c_str());
      break;
  }
  return row;
}

void StoreCurrentPreset() {
  const int32_t n = gCurrentPresetNumber;
  if (n < 0 || n >= kMaxPresets) return;
  if (!gPresets[n] && !NewPresetRecord(n)) return;
  gCurrentPreset.sampleRegionStart = gStatusRangeStart;
  gCurrentPreset.sampleRegionLength = gStatusRangeLength;
  LockEngine();
  CopyPresetIntoSlot(gCurrentPreset, n);
  gPresets[n]->environment = gEnvironments.current;
  UnlockEngine();
  SetPresetRow(n, StoredPresetRow(*gPresets[n], n));
  MarkZonesUsedByPresets();
  gPresetModified = 0;
  gSampleBufferModified.store(0, std::memory_order_release);
  gSetupChanged = 1;
}

void ClampPresetSampleRegions() {
  const int32_t frames = gSampleFrames;
  for (PresetRecord* preset : gPresets)
    if (preset) ClampRegion(preset->sampleRegionStart, preset->sampleRegionLength, frames);
  const int32_t edited = gEditedPresetNumber;
  if (edited >= 0 && edited < kMaxPresets && gPresets[edited]) {
    gCurrentPreset.sampleRegionStart = gPresets[edited]->sampleRegionStart;
    gCurrentPreset.sampleRegionLength = gPresets[edited]->sampleRegionLength;
  }
  ClampRegion(gCurrentPreset.sampleRegionStart, gCurrentPreset.sampleRegionLength, frames);
  gStatusRangeStart = gCurrentPreset.sampleRegionStart;
  gStatusRangeLength = gCurrentPreset.sampleRegionLength;
  ShowStatusRange();
}
