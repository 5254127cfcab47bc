// One tick of the loaders' jobs.
#include "engine/loading/LoadJobs.h"

#include "data/hooks/StatusLine.h"
#include "data/libraries/Libraries.h"
#include "data/records/PresetRecord.h"
#include "data/samples/SampleBufferFlags.h"
#include "engine/loading/ZoneLoads.h"
#include "engine/players/Preview.h"
#include "engine/voices/ZoneRequests.h"
#include "platform/files/FileErrors.h"

namespace {

int32_t gShownPreset = -1;  // the played Preset whose file was last applied

void FollowPlayedPreset() {
  const int32_t slot = gEditedPresetNumber;
  if (slot == gShownPreset) return;
  gShownPreset = slot;
  const PresetRecord* preset = slot >= 0 && slot < kMaxPresets ? gPresets[slot] : nullptr;
  if (preset && preset->sampleFileMode != 0) {
    LoadPresetSampleFile(slot + 1, preset->sampleFileMode);
  } else {
    gRedrawBufferOverview.store(1, std::memory_order_release);
    PostStatusMessage(kStatusNoChange, kNoErr, {});
  }
}

}  // namespace

void StartLoadJobs() { gShownPreset = gEditedPresetNumber; }

void RunPlayerJobs() {
  RefillStreamBuffer();
  FollowPlayedPreset();
  if (gPreviewDone.exchange(0, std::memory_order_acq_rel) != 0 &&
      gPreviewActive.load(std::memory_order_acquire) != 0) {
    StopPreview();
  }
}

// A request whose zone is no longer in the library (the zones were replaced or cleared since
// the note) is dropped: its record may be freed.
void RunZoneLoadRequests() {
  ZoneKind6Request recording;
  if (PopRequest(gZoneKind6Ring, recording) && ZoneIsInLibrary(recording.zone)) {
    LoadRecordingIntoZone(recording.keyOffset, recording.zone);
  }
  ZoneKind2Request load;
  if (PopRequest(gZoneKind2Ring, load) && ZoneIsInLibrary(load.zone)) {
    LoadSampleIntoZone(load.channel, load.velocity, load.zone);
  }
  if (ZoneSampleListPending() || gZoneRequest.active.load(std::memory_order_acquire) != 0) {
    if (ZoneIsInLibrary(ZoneSampleListZone())) {
      LoadZoneSampleList();
    } else {
      AbandonZoneSampleList();
      gZoneRequest.active.store(0, std::memory_order_release);
    }
  }
}
