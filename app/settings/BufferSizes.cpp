// ApplyBufferSizes: the block for the new lengths, the Zones inside the new Sample Buffer, and
// the views and alerts that follow.
#include "app/settings/BufferSizes.h"

#include <limits>

#include "app/windows/SampleEditorHooks.h"
#include "app/windows/WindowRegistry.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/ZoneRecord.h"
#include "data/samples/SampleBufferFlags.h"
#include "data/samples/StatusScale.h"
#include "data/setup/Preferences.h"
#include "data/setup/PresetStore.h"
#include "data/setup/SaveQuestion.h"
#include "data/setup/SetupSession.h"
#include "engine/EngineControl.h"
#include "engine/memory/AudioMemory.h"

namespace {

// Puts new buffer lengths into effect and brings what depends on the Sample Buffer back in line.
// ApplyBufferSizes stops the engine and reuses the present block if the total fits; otherwise
// ResizeWithinTries asks for ever smaller blocks through Resize and LayOutHadBlock. When all tries
// fail, the lengths in gPreferences return on a block of the old size. Preferences, Zones and
// views are updated after a successful placement, and the fatal path returns before them.
constexpr int kTries = 6;
constexpr int kMemorySettingsAlert = 9;
constexpr int kFatalMemoryAlert = 10;
constexpr int kFirstClampAlert = 20;  // + the clamp kind: 21 start, 22 range, 23 end

ResizeProc gResize = nullptr;  // main thread only

// The lengths and total a re-allocation was asked for; each try scales from these.
AudioMemoryLengths gAsked{};
int32_t gAskedTotal = 0;

int16_t Resize(int32_t bytes) { return gResize ? gResize(bytes) : ResizeAudioMemory(bytes); }

// A block of `had` bytes was had: the lengths fit it, then the buffers are placed.
bool UseBlock(int32_t had) {
  // Starts again from the lengths asked for, so the cuts of earlier failed tries do not add up.
  gOutputBufferMs = gAsked.outputBufferMs;
  gSampleBufferMs = gAsked.sampleBufferMs;
  gBusMs = gAsked.busMs;
  if (had < gAskedTotal) {
    gOutputBufferMs = ScaledLength(gOutputBufferMs, had, gAskedTotal);
    gSampleBufferMs = ScaledLength(gSampleBufferMs, had, gAskedTotal);
    gBusMs = ScaledLength(gBusMs, had, gAskedTotal);
  }
  return LayOutAudioMemory();
}

// Gives UseBlock the argumentless shape that layOut needs, reading the size just had from
// gAudioMemoryLocked.
bool LayOutHadBlock() { return UseBlock(gAudioMemoryLocked); }

// The stored lengths on a block of the size the program had: true when they were placed.
bool RestoreOldBlock(int32_t oldLocked) {
  // The lengths are set back even if the allocation then fails. An oldLocked of 0 means there is
  // no earlier block to return to.
  gOutputBufferMs = gPreferences.outputBufferMs;
  gSampleBufferMs = gPreferences.sampleBufferMs;
  gBusMs = gPreferences.busMs;
  return oldLocked > 0 && Resize(oldLocked) == 0 && LayOutAudioMemory();
}

// A width of 0 leaves the old scale and avoids a division by zero. The second scale divides by 4
// because a stereo 16-bit frame takes four bytes.
void RecomputeStatusScales() {
  if (gStatusStripWidth > 0)
    gStatusStripFramesPerPixel = static_cast<float>(gSampleFrames) / static_cast<float>(gStatusStripWidth);
  if (gStatusViewWidth > 0)
    gStatusViewFramesPerPixel =
        static_cast<float>(gSampleBufferBytes) / static_cast<float>(4 * gStatusViewWidth);
}

}  // namespace

int32_t ResizeWithinTries(int32_t total, ResizeProc resize, bool (*layOut)()) {
  int32_t candidate = total;
  for (int t = 0; t < kTries; ++t) {
    // layOut runs only after resize succeeded, and a refusal by either one leads to the next,
    // smaller try.
    if (resize(candidate) == 0 && layOut()) return candidate;
    // From 1000 the tries are 1000, 900, 810, 729, 656 and 590. A start at the int32_t maximum
    // becomes 2147483648 as a float, and 0.9 times that still fits.
    candidate = static_cast<int32_t>(0.9 * static_cast<double>(static_cast<float>(candidate)));
  }
  return 0;
}

// Truncates: 2001 with 50 had of 100 asked gives 1000.5, so 1000. asked must not be 0.
int32_t ScaledLength(int32_t length, int32_t had, int32_t asked) {
  const float ratio = static_cast<float>(had) / static_cast<float>(asked);
  const float product = static_cast<float>(length) * ratio;
  return static_cast<int32_t>(product);
}

void SetBufferSizesResize(ResizeProc resize) { gResize = resize; }

int32_t ClampZonesToSampleBuffer(int32_t units) {
  int32_t kind = 0;
  for (int32_t z = 0; z < gZoneCount && z < kMaxZones; ++z) {
    ZoneRecord* zone = gZones[z];
    if (zone == nullptr) continue;
    // A start beyond the buffer goes to 0, not to the end; this comes first because the length
    // check below uses the start.
    if (zone->startUnits > units) {
      zone->startUnits = 0;
      zone->play.start = 0;
      zone->play.absoluteStart = 0;
      kind = 1;
    }
    if (zone->rangeUnits > units) {
      zone->rangeUnits = units;
      zone->play.range = zone->rangeRemainder + units * gPositionUnit;
      kind = 2;
    }
    // With 100 units, a start of 120 and a length of 150 become start 0 and length 100, and kind
    // ends as 3.
    if (zone->lengthUnits > units - zone->startUnits) {
      zone->lengthUnits = units - zone->startUnits;
      zone->play.length = zone->lengthRemainder + zone->lengthUnits * gPositionUnit;
      zone->play.baseLength = zone->play.length;
      zone->play.end = zone->play.absoluteStart + zone->play.length;
      kind = 3;
    }
  }
  return kind;
}

void ApplyBufferSizes() {
  const int32_t oldSampleBytes = gSampleBufferBytes;
  const int32_t oldLocked = gAudioMemoryLocked;
  // An engine held stopped (the Audio Setup window is open) waits for whoever stopped it.
  const bool wasRunning = gAudioRunning.load(std::memory_order_acquire) == 1;
  StopAudio();
  const AudioMemorySizes sizes = ComputeAudioMemorySizes(gOutputBufferMs, gSampleBufferMs, gBusMs);
  // An invalid or oversized total becomes the int32_t maximum, which the tries then work down
  // from.
  const int32_t total = sizes.valid && sizes.total <= std::numeric_limits<int32_t>::max()
                            ? static_cast<int32_t>(sizes.total)
                            : std::numeric_limits<int32_t>::max();
  gAudioMemoryOffset = total;
  bool placed = false;
  if (total <= gAudioMemoryLocked) {
    gAudioMemoryLocked = total;
    placed = LayOutAudioMemory();
  }
  if (!placed) {
    // Saved before the tries, since UseBlock overwrites the three globals.
    gAsked = AudioMemoryLengths{gOutputBufferMs, gSampleBufferMs, gBusMs};
    gAskedTotal = total;
    if (ResizeWithinTries(total, Resize, LayOutHadBlock) == 0) {
      if (!RestoreOldBlock(oldLocked)) {
        ShowAlert(kFatalMemoryAlert);
        OfferToSaveSetup("Save Vorn Setup", StoreOnSave::Always);
        // Returns with the engine stopped and the stored preferences untouched.
        gRunState = 0;
        return;
      }
      ShowAlert(kMemorySettingsAlert);
    }
  }
  // Stores what was really placed, possibly scaled down. Doing it earlier would destroy the
  // lengths RestoreOldBlock falls back on.
  gPreferences.outputBufferMs = gOutputBufferMs;
  gPreferences.sampleBufferMs = gSampleBufferMs;
  gPreferences.busMs = gBusMs;
  const int32_t clamp = ClampZonesToSampleBuffer(gSampleFrames / gPositionUnit);
  gRedrawBufferOverview.store(1, std::memory_order_release);
  gRedrawSampleEditor.store(1, std::memory_order_release);
  RecomputeStatusScales();
  ClampPresetSampleRegions();
  // Only a smaller buffer can leave remembered views pointing past its end.
  if (gSampleBufferBytes < oldSampleBytes) {
    if (gSampleEditorHooks.resetViewMemories != nullptr) gSampleEditorHooks.resetViewMemories(gSampleFrames);
    if (gSampleEditorHooks.recallViewMemory != nullptr) gSampleEditorHooks.recallViewMemory(0);
  }
  if (gWindows[kZoneEditorWindow].open != 0) {
    ++gShownZone;
    SyncZoneEditor();
  }
  if (clamp != 0) ShowAlert(kFirstClampAlert + clamp);
  if (wasRunning) StartAudio();
}
