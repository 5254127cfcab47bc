// Storing the current Preset and clamping the Presets' sample regions.
#include "data/setup/PresetStore.h"

#include "data/setup/PresetRows.h"
#include "data/hooks/DataUiHooks.h"
#include "data/setup/EnvironmentList.h"
#include "data/libraries/Libraries.h"
#include "data/codecs/MacRoman.h"
#include "data/records/PresetDefaults.h"
#include "data/samples/SampleBufferFlags.h"
#include "data/samples/SampleBufferSize.h"
#include "data/setup/SetupChanged.h"
#include "platform/realtime/EngineLock.h"

// The played Preset's sample region is held both in the Status range here and in the working copy
// of the Preset. Storing carries the Status range into the working copy and then that copy into
// its slot. Clamping goes the other way, from the slots to the working copy and on to the Status
// range, so afterwards the two agree.
int32_t gStatusRangeStart;
int32_t gStatusRangeLength;

void ClampSampleRegion(int32_t& start, int32_t& length, int32_t frames) {
  if (start < 0 || start >= frames) start = 0;
  // The start is settled first because the remainder is counted from it. With 1000 frames, start
  // 900 and length 200 would end at 1100, so the length becomes 100; with 0 frames both become 0.
  if (length <= 0 || static_cast<int64_t>(start) + length > frames) length = frames - start;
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
  SetPresetRow(n, PresetRow(gPresets[n], n, PresetRowWriter::Store));
  MarkZonesUsedByPresets();
  gPresetModified = 0;
  gSampleBufferModified.store(0, std::memory_order_release);
  gSetupChanged = 1;
}

void ClampPresetSampleRegions() {
  const int32_t frames = gSampleFrames;
  for (PresetRecord* preset : gPresets)
    if (preset) ClampSampleRegion(preset->sampleRegionStart, preset->sampleRegionLength, frames);
  const int32_t edited = gEditedPresetNumber;
  if (edited >= 0 && edited < kMaxPresets && gPresets[edited]) {
    gCurrentPreset.sampleRegionStart = gPresets[edited]->sampleRegionStart;
    gCurrentPreset.sampleRegionLength = gPresets[edited]->sampleRegionLength;
  }
  // Needed when no edited slot was copied above: the working copy then still has its own region,
  // which may lie outside the buffer.
  ClampSampleRegion(gCurrentPreset.sampleRegionStart, gCurrentPreset.sampleRegionLength, frames);
  gStatusRangeStart = gCurrentPreset.sampleRegionStart;
  gStatusRangeLength = gCurrentPreset.sampleRegionLength;
  ShowStatusRange();
}
