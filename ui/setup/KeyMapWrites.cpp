// Zone numbers to records, the used flag and the voice walks of the key map edits.
#include "ui/setup/KeyMapWrites.h"

#include <algorithm>
#include <atomic>

#include "data/libraries/Libraries.h"
#include "data/records/ZoneRecord.h"
#include "data/samples/SampleBufferFlags.h"
#include "engine/voices/ReleaseVoice.h"
#include "engine/voices/VoicePool.h"

namespace {

// The voice's own copy of its zone's fields: the zone record may have been removed since the
// voice started, and the voice must still stop.
bool IgnoresNoteOff(const Voice& voice) { return voice.ZoneCopy.endMode == 2; }
bool Records(const Voice& voice) { return voice.ZoneCopy.type == kZoneRec; }

}  // namespace

ZoneRecord* ZoneOfNumber(int32_t number) {
  return number >= 1 && number <= gZoneCount && number <= kMaxZones ? gZones[number - 1] : nullptr;
}

void UpdateLayerUsed(PresetRecord& preset, int32_t layer) {
  ZoneRecord* const* keys = preset.keyZonePointer[layer];
  preset.layerUsed[layer] = std::any_of(keys, keys + kKeyCount, [](const ZoneRecord* z) { return z != nullptr; }) ? 1 : 0;
}

VoiceWalkResult ReleaseKeyVoice(int32_t channel, int32_t key) {
  VoiceWalkResult result;
  int32_t budget = kVoiceCount;
  for (Voice* voice = gActiveVoices; voice != nullptr && budget-- > 0; voice = voice->Next) {
    if (voice->Channel != channel || voice->Key != key) continue;
    voice->KeyHeld = 0;
    if (IgnoresNoteOff(*voice)) break;
    if (ReleaseVoice(*voice) == 1) {
      result.recordingReleased = Records(*voice);
      break;
    }
  }
  return result;
}

VoiceWalkResult ReleaseVoicesWithoutZone(const PresetRecord& preset, int32_t layer, int32_t channel) {
  VoiceWalkResult result;
  int32_t budget = kVoiceCount;
  for (Voice* voice = gActiveVoices; voice != nullptr && budget-- > 0; voice = voice->Next) {
    if (voice->Channel != channel || voice->Key < 0 || voice->Key >= kKeyCount) continue;
    if (preset.keyZonePointer[layer][voice->Key] != nullptr) continue;
    voice->KeyHeld = 0;
    if (IgnoresNoteOff(*voice)) break;
    if (ReleaseVoice(*voice) == 1 && Records(*voice)) result.recordingReleased = true;
  }
  return result;
}

void RequestRecordingRedraws(const VoiceWalkResult& result) {
  if (!result.recordingReleased) return;
  gRedrawSampleEditor.store(1, std::memory_order_release);
  gRedrawBufferOverview.store(1, std::memory_order_release);
}
