// NoteOn, NoteOff and StartZoneVoices. Every walk of the active list in one call shares one
// budget of 128 voice visits; a walk that runs out ends as if the list had ended.
#include "engine/voices/NoteOn.h"

#include "data/records/ControllerSource.h"
#include "data/records/PresetRecord.h"
#include "data/samples/SampleBufferFlags.h"
#include "engine/control/ControllerFeed.h"
#include "engine/voices/CopyRequest.h"
#include "engine/voices/FollowPlayed.h"
#include "engine/control/LayerControllers.h"
#include "engine/voices/ReleaseVoice.h"
#include "engine/voices/StartVoice.h"
#include "engine/control/VoiceControl.h"
#include "engine/control/VoiceModulation.h"
#include "engine/voices/VoicePool.h"
#include "engine/voices/VoiceSteal.h"
#include "engine/control/ZoneControl.h"
#include "engine/voices/ZoneRequests.h"

std::atomic<int32_t> gSustainFlags[kVoiceLayerCount];
int32_t gNoteEventsThisBuffer = 0;
std::atomic<int32_t> gLastNoteKey{0};
std::atomic<int32_t> gLastNoteChannel{0};

namespace {

struct WalkBudget {
  int32_t left = kVoiceCount;
  bool Take() noexcept { return left-- > 0; }
};

bool SustainDown(int32_t layer) noexcept {
  return layer >= 0 && layer < kVoiceLayerCount &&
         gSustainFlags[layer].load(std::memory_order_relaxed) != 0;
}

bool SostenutoDown(int32_t layer) noexcept {
  return layer >= 0 && layer < kVoiceLayerCount &&
         gSostenutoFlags[layer].load(std::memory_order_relaxed) != 0;
}

bool KnownZoneType(int32_t type) noexcept {
  return (type >= kZonePlay && type <= kZoneDynL) || type == kZoneCopy || type == kZoneLSes;
}

// An active voice records this very zone, and is not a sostenuto-held voice whose pedal is up.
bool ZoneIsRecording(const ZoneRecord& zone, WalkBudget& budget) noexcept {
  for (Voice* voice = gActiveVoices; voice && budget.Take(); voice = voice->Next) {
    if (voice->ZoneCopy.type != kZoneRec || voice->ZoneCopy.id != zone.play.id) continue;
    if (voice->SostenutoHeld != 0 && !SostenutoDown(voice->Layer)) continue;
    return true;
  }
  return false;
}

// The key is played again with the pedal up: older voices of the key on this layer end their
// release in one buffer once it begins. True when a sostenuto-held voice of the key was found.
bool RetriggerKey(int32_t channel, int32_t key, int32_t layer, WalkBudget& budget) noexcept {
  bool held = false;
  for (Voice* voice = gActiveVoices; voice && budget.Take(); voice = voice->Next) {
    if (voice->Key != key || voice->Channel != channel || voice->Layer != layer) continue;
    if (voice->SostenutoHeld == 0) {
      voice->AmpEnvelope.ReleaseStep = -voice->AmpLevel;
      voice->AmpEnvelope.ReleaseBuffers = 1;
    } else {
      held = true;
      if (!SostenutoDown(layer)) voice->SostenutoHeld = 0;
    }
  }
  return held;
}

void StartOn(Voice* voice, ZoneRecord* zone, int32_t layer, int32_t key, int32_t velocity,
             int32_t age) noexcept {
  StartVoice(voice, zone, static_cast<int8_t>(layer), key, velocity);
  AttachLayerControllers(*voice, layer);
  voice->Age = age;
}

void StartFree(ZoneRecord* zone, int32_t layer, int32_t key, int32_t velocity,
               int32_t age) noexcept {
  Voice* voice = PopFreeVoice();
  StartOn(voice, zone, layer, key, velocity, age);
  PushActiveVoice(voice);
}

void AllocateVoice(ZoneRecord* zone, int32_t layer, int32_t key, int32_t velocity,
                   int32_t age) noexcept {
  if (gPlayingVoiceCount.load(std::memory_order_relaxed) < gMaxVoices.load(std::memory_order_relaxed) &&
      zone->play.soundingVoices < zone->play.voiceLimit && gFreeVoices) {
    StartFree(zone, layer, key, velocity, age);
    return;
  }
  // Without a victim nothing starts, even with a free voice: the limit holds.
  Voice* victim = FindVoiceToSteal(gActiveVoices);
  if (!victim) return;
  victim->AmpEnvelope.Stage = kStageRelease;
  victim->AmpEnvelope.Count = 0;
  victim->AmpEnvelope.ReleaseStep = -victim->AmpLevel;
  victim->AmpEnvelope.ReleaseBuffers = 1;
  if (gFreeVoices) {
    StartFree(zone, layer, key, velocity, age);
    gNoteEventsThisBuffer = kNotesPerBuffer;
    return;
  }
  // Every voice is in use: the victim itself plays the new note, in its place on the list.
  if (victim->ZoneVoiceCount) --*victim->ZoneVoiceCount;
  gPlayingVoiceCount.store(static_cast<int16_t>(gPlayingVoiceCount.load(std::memory_order_relaxed) - 1),
                           std::memory_order_release);
  StopVoiceModulation(*victim);
  StartOn(victim, zone, layer, key, velocity, age);
}

bool KeyInRange(int32_t channel, int32_t key) noexcept {
  return channel >= 0 && channel < 16 && key >= 0 && key < kKeyCount;
}

}  // namespace

void StartZoneVoices(int32_t channel, int32_t key, int32_t velocity) noexcept {
  if (!KeyInRange(channel, key)) return;
  PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
  if (!preset) return;
  const int32_t age = gVoiceSerial;
  gVoiceSerial = static_cast<int32_t>(static_cast<uint32_t>(gVoiceSerial) + 1);
  gLastNoteKey.store(key, std::memory_order_relaxed);
  gLastNoteChannel.store(channel, std::memory_order_relaxed);
  WalkBudget budget;
  for (int32_t layer = 0; layer < kVoiceLayerCount; ++layer) {
    if (preset->layerChannel[layer] != channel) continue;
    ZoneRecord* zone = preset->keyZonePointer[layer][key];
    if (!zone || !KnownZoneType(zone->play.type)) continue;
    if (gFollowPlayedLayer.load(std::memory_order_relaxed) != 0) {
      gZoneToEdit.store(zone->index, std::memory_order_relaxed);
    }
    if (ZoneIsRecording(*zone, budget)) continue;
    if (!SustainDown(layer) && RetriggerKey(channel, key, layer, budget)) return;
    zone->play.noControl = zone->noControlSetting;
    zone->play.continueControllers = zone->continueSetting;
    switch (zone->play.type) {
      case kZoneLSes:
        PushRequest(gZoneKind6Ring, ZoneKind6Request{key - preset->rangeKey[layer][key], zone});
        break;
      case kZoneLoad:
        PushRequest(gZoneKind2Ring, ZoneKind2Request{channel, velocity, zone});
        break;
      case kZoneDynL:
        PostZoneRequest(key, zone, static_cast<uint8_t>(velocity));
        break;
      case kZoneCopy:
        PostCopyRequest(zone);
        break;
      default:
        AllocateVoice(zone, layer, key, velocity, age);
        break;
    }
  }
}

void NoteOn(int32_t channel, int32_t key, int32_t velocity) noexcept {
  if (!KeyInRange(channel, key) || velocity < 1 || velocity > 127) return;
  StartZoneVoices(channel, key, velocity);
  PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
  if (!preset) return;
  for (int32_t layer = 0; layer < kVoiceLayerCount; ++layer) {
    if (preset->layerChannel[layer] != channel) continue;
    const int32_t* routing = preset->routing[layer];
    ApplyControlToVoices(routing[kNoteNumberSource], layer, key, key);
    ApplyControlToVoices(routing[kVelocitySource], layer, key, velocity);
    ApplyControlToZones(routing[kLastNoteSource], layer, key);
    ApplyControlToZones(routing[kLastVelocitySource], layer, velocity);
  }
  FeedControllersByNote(kNoteNumberSource, channel, key, key);
  FeedControllersByNote(kVelocitySource, channel, key, velocity);
  FeedControllers(channel, kLastNoteSource, key);
  FeedControllers(channel, kLastVelocitySource, velocity);
}

void ReleaseAtKeyUp(Voice& voice, bool fixRecordedLength) noexcept {
  ZoneRecord* zone = voice.Zone;
  if (zone && zone->play.endMode == 2) return;
  if (ReleaseVoice(voice) != 1) return;
  if (voice.ZoneCopy.type == kZoneRec) {
    voice.ZoneCopy.playPosition = voice.WritePosition;
    if (zone) zone->play.playPosition = voice.WritePosition;
    gRedrawBufferOverview.store(1, std::memory_order_release);
    gRedrawSampleEditor.store(1, std::memory_order_release);
    if (zone && fixRecordedLength && zone->play.dynamicLength == -1) {
      SetZoneRecordedLength(zone, voice.RecordedFrames);
    }
  } else {
    voice.ZoneCopy.playPosition = voice.Position;
    if (zone) zone->play.playPosition = voice.Position;
  }
}

void KeyUpVoice(Voice& voice) noexcept {
  voice.KeyHeld = 0;
  if (voice.SostenutoHeld != 0 || SustainDown(voice.Layer)) return;
  ReleaseAtKeyUp(voice, true);
}

void NoteOff(int32_t channel, int32_t key) noexcept {
  if (!KeyInRange(channel, key)) return;
  PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
  if (!preset) return;
  // A "Listen" DynL request ends with its key, as the key map of the current Preset says.
  for (int32_t layer = 0; layer < kVoiceLayerCount; ++layer) {
    if (preset->layerChannel[layer] != channel) continue;
    const ZoneRecord* zone = preset->keyZonePointer[layer][key];
    if (zone && zone->play.type == kZoneDynL && zone->dynMode != 0 &&
        key == gZoneRequest.key && !SustainDown(layer)) {
      gZoneRequest.active.store(0, std::memory_order_release);
    }
  }
  // The voices the key started are found by their own layer, channel and key, so that a
  // program change or a key-map edit while the key is down leaves no note stuck. Per layer
  // the newest held voice ends; under the sustain pedal every one only marks its key up.
  bool layerDone[kVoiceLayerCount] = {};
  WalkBudget budget;
  for (Voice* voice = gActiveVoices; voice && budget.Take(); voice = voice->Next) {
    if (voice->Channel != channel || voice->Key != key || voice->KeyHeld != 1) continue;
    if (voice->Layer < 0 || voice->Layer >= kVoiceLayerCount || layerDone[voice->Layer]) continue;
    if (voice->SostenutoHeld == 0 && !SustainDown(voice->Layer)) layerDone[voice->Layer] = true;
    KeyUpVoice(*voice);
  }
}
