// The steps every write of a layer's key map shares: a zone's record fetched from its number,
// the layer's used flag and the voices a changed key map leaves without a zone. Main thread,
// each of them inside a hold of gEngineLock.
#pragma once

#include <cstdint>

#include "data/records/PresetRecord.h"

// gZones[number - 1] for a number 1..gZoneCount; null for any other number (no zone).
ZoneRecord* ZoneOfNumber(int32_t number);
// layerUsed of `layer`: 1 while any of its 128 keys has a zone, else 0.
void UpdateLayerUsed(PresetRecord& preset, int32_t layer);

// What a voice walk asked of the Sample editor and the Status window.
struct VoiceWalkResult {
  bool recordingReleased = false;  // a recording voice accepted its release
};

// The Command-click on `key`: from the newest voice, at most 128, the first voice on `channel`
// playing the key goes up; a zone that ignores note-off ends the walk, a voice that accepts the
// release ends it too, one releasing already lets the walk go on.
VoiceWalkResult ReleaseKeyVoice(int32_t channel, int32_t key);
// After a drag: every voice on `channel` whose key has no zone in `layer` goes up and is
// released; the walk ends at the first such voice whose zone ignores note-off.
VoiceWalkResult ReleaseVoicesWithoutZone(const PresetRecord& preset, int32_t layer, int32_t channel);
// Asks the Sample editor and the Status window to redraw when a recording was released.
void RequestRecordingRedraws(const VoiceWalkResult& result);
