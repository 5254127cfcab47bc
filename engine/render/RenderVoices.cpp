// RenderVoices: the walk of the active list, retiring, ending recordings, grab and peaks.
#include "engine/render/RenderVoices.h"

#include <cstdint>
#include <cstring>

#include "data/records/PresetRecord.h"
#include "data/samples/SampleBufferFlags.h"
#include "engine/devices/AudioDevices.h"
#include "engine/memory/AudioMemory.h"
#include "engine/voices/AuditionState.h"
#include "engine/render/FilterGroup.h"
#include "engine/render/MonitorPlayback.h"
#include "engine/exports/OutputGrab.h"
#include "engine/render/OutputMix.h"
#include "engine/exports/RecordingSaveRequest.h"
#include "engine/render/RenderVoice.h"
#include "engine/render/Saturate.h"
#include "engine/control/VoiceModulation.h"
#include "engine/voices/VoicePool.h"

namespace {


// Builds one output buffer by clearing the current stretch of each bus and walking the linked
// active list once, rendering each voice by its zone type and unlinking those that are done. Play
// voices may wait in a filter group, which is mixed before a recording voice is handled and again
// after the walk, so that the grab and the peaks see complete buses. The list is singly linked, so
// the walk carries the last voice that stayed and hands it to the helpers that remove one.
void Decrement(std::atomic<int16_t>& count) noexcept {
  count.store(static_cast<int16_t>(count.load(std::memory_order_relaxed) - 1),
              std::memory_order_release);
}

void LowerZoneCount(Voice& voice) noexcept {
  if (voice.ZoneVoiceCount) --*voice.ZoneVoiceCount;
}

// `previous` must be the last voice still in the list, or null when `voice` is its head.
void Unlink(Voice* voice, Voice* previous) noexcept {
  if (previous) {
    previous->Next = voice->Next;
  } else {
    gActiveVoices = voice->Next;
  }
  PushFreeVoice(voice);
}

// A playing voice whose amplitude envelope is done leaves the active list.
bool RetireIfDone(Voice* voice, Voice* previous) noexcept {
  if (voice->AmpEnvelope.Stage != kStageDone) return false;
  Decrement(gPlayingVoiceCount);
  voice->Stolen = 0;
  StopVoiceModulation(*voice);
  LowerZoneCount(*voice);
  Unlink(voice, previous);
  return true;
}

int32_t RecordedLength(const Voice& voice) noexcept {
  const VoiceZoneCopy& copy = voice.ZoneCopy;
  if (voice.FirstPass == 0) return copy.length;
  // A first pass stopped early counts only what was written: start 1000 and write position 5000
  // give 4000 frames.
  if (voice.WritePosition > copy.start) return voice.WritePosition - copy.start;
  return copy.length;
}

void EndRecording(Voice* voice, Voice* previous) noexcept {
  VoiceZoneCopy& copy = voice->ZoneCopy;
  voice->FinishRequest = 0;
  if (voice->FirstPass == 1 || copy.overdub != 0) RenderVoiceUnpitchedFade(*voice, copy);
  voice->AmpLevel = 0.0f;
  voice->Stolen = 0;
  Decrement(gRecordingVoiceCount);
  LowerZoneCount(*voice);
  gSampleBufferModified.store(1, std::memory_order_release);
  gRedrawSampleEditor.store(1, std::memory_order_release);
  gRedrawBufferOverview.store(1, std::memory_order_release);
  if (gSampleEditorAudition.load(std::memory_order_relaxed) != 0) {
    gSampleEditorAudition.store(3, std::memory_order_release);
  }
  gAuditionVoiceActive.store(0, std::memory_order_release);
  // The request reads the region and the write position out of the voice, so it comes before
  // Unlink gives the voice back.
  if (copy.autoSave != 0) RequestRecordingSave(copy.start, RecordedLength(*voice));
  Unlink(voice, previous);
}

void MeasurePeaks(int32_t frames, int32_t position) noexcept {
  float left = 0.0f, right = 0.0f;
  for (int32_t k = 0; k < kBusCount; ++k) {
    const float* ring = gOutputBuses[k] + 2 * static_cast<int64_t>(position);
    for (int32_t i = 0; i < frames; ++i) {
      if (ring[2 * i] > left) left = ring[2 * i];
      if (ring[2 * i + 1] > right) right = ring[2 * i + 1];
    }
  }
  // The peak is the highest sample of a single bus, not of their sum: 0.5 in one and 0.25 in
  // another store 16383.
  gOutputPeaks[0].store(SaturatingTrunc(left * 32767.0f), std::memory_order_relaxed);
  gOutputPeaks[1].store(SaturatingTrunc(right * 32767.0f), std::memory_order_relaxed);
}

}  // namespace

int RenderVoices() noexcept {
  const int32_t frames = gOutputFrames;
  const int32_t position = gBusPosition.load(std::memory_order_relaxed);
  for (int32_t k = 0; k < kBusCount; ++k) {
    // The renderers add into the buses, so what an earlier cycle left at this position has to go
    // first.
    std::memset(gOutputBuses[k] + 2 * static_cast<int64_t>(position), 0,
                sizeof(float) * 2 * static_cast<size_t>(frames));
  }
  if (!gActiveVoices) gPlayingVoiceCount.store(0, std::memory_order_release);

  int32_t layerVoices[kVoiceLayerCount] = {};
  int result = 0;
  Voice* previous = nullptr;
  Voice* voice = gActiveVoices;
  // The bound ends the walk even if the links ever formed a circle.
  for (int32_t walked = 0; voice && walked < kVoiceCount; ++walked) {
    // Read now, because the voice may be back in the free pool before the step to the next one.
    Voice* next = voice->Next;
    const int32_t layer = voice->Layer >= 0 && voice->Layer < kVoiceLayerCount ? voice->Layer : 0;
    UpdateVoiceModulation(*voice, voice->ZoneCopy, ++layerVoices[layer]);
    if (voice->Key < kAuditionKey) result = 1;
    bool stays;
    if (voice->ZoneCopy.type == kZoneRec) {
      FlushFilterGroup();
      if (voice->GateOpen == 1 && (voice->FirstPass == 0 || voice->ZoneCopy.overdub != 0)) {
        RenderVoiceUnpitched(*voice, voice->ZoneCopy);
      }
      stays = voice->FinishRequest == 0;
      if (!stays) EndRecording(voice, previous);
    } else {
      if (voice->ZoneCopy.type == kZonePlay) {
        // Voices of one filter type in a row filter together; the group mixes, in list
        // order, before any voice that mixes on its own.
        OfferFilterGroup(voice->ZoneCopy.filterType);
        RenderVoice(*voice, voice->ZoneCopy);
        // A voice that renders nothing, such as one of mode 6, never takes the offer; withdrawing
        // it keeps it from reaching a later voice.
        gFilterGroup.offered = false;
      }
      stays = !RetireIfDone(voice, previous);
    }
    // A removed voice must not become `previous`, or the next removal would relink a voice outside
    // the list.
    if (stays) previous = voice;
    voice = next;
  }
  FlushFilterGroup();

  GrabOutput(result == 1, frames);
  MeasurePeaks(frames, position);
  return result;
}
