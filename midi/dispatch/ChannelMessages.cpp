// Control change, pressure, pitch bend and program change, with the pedals of each Voice Layer
// and the control channel's global functions.
#include "midi/dispatch/ChannelMessages.h"

#include <cstring>

#include "data/libraries/Libraries.h"
#include "data/records/ControllerSource.h"
#include "data/records/PresetRecord.h"
#include "data/records/ZoneReset.h"
#include "data/setup/PreferenceSettings.h"
#include "data/setup/SetupChanged.h"
#include "engine/players/DiskStream.h"
#include "engine/control/ControllerFeed.h"
#include "engine/control/SaturateRequest.h"
#include "engine/control/VoiceControl.h"
#include "engine/control/ZoneControl.h"
#include "engine/exports/OutputBufferExports.h"
#include "engine/memory/SampleBufferClear.h"
#include "engine/render/OutputMix.h"
#include "engine/voices/NoteOn.h"
#include "engine/voices/ReleaseVoice.h"
#include "engine/voices/StartVoice.h"
#include "engine/voices/VoicePool.h"
#include "engine/voices/ZoneRequests.h"

namespace {

constexpr int32_t kSustainController = 64;
constexpr int32_t kSostenutoController = 66;
constexpr int32_t kAllNotesOffController = 123;
constexpr int32_t kFirstOutputLevelController = 70;  // 70..73: outputs A..D

bool ChannelInRange(int32_t channel) noexcept { return channel >= 0 && channel < 16; }
bool LayerInRange(int32_t layer) noexcept { return layer >= 0 && layer < kVoiceLayerCount; }

bool Down(const std::atomic<int32_t> (&flags)[16], int32_t layer) noexcept {
  return flags[layer].load(std::memory_order_relaxed) != 0;
}

// The layer's channel in the played Preset, -1 without one.
int32_t LayerChannel(int32_t layer) noexcept {
  const PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
  return preset ? preset->layerChannel[layer] : -1;
}

// Runs `act` on each active voice, newest first, at most 128 of them.
template <typename Act>
void EachVoice(Act act) noexcept {
  int32_t walked = 0;
  for (Voice* voice = gActiveVoices; voice && walked < kVoiceCount; ++walked) {
    Voice* next = voice->Next;
    act(*voice);
    voice = next;
  }
}

// Runs `each(layer, routing masks)` for every layer of the played Preset on the channel.
template <typename Each>
void EachLayerOn(int32_t channel, Each each) noexcept {
  const PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
  if (!preset) return;
  for (int32_t layer = 0; layer < kVoiceLayerCount; ++layer) {
    if (preset->layerChannel[layer] == channel) each(layer, preset->routing[layer]);
  }
}

// The newest playing voices beyond the new limit end within one buffer, as a stolen one does;
// recording voices are not counted and not ended.
void LimitVoices(int32_t value) noexcept {
  const int32_t limit = value * gConfiguredMaxVoices.load(std::memory_order_relaxed) / 127;
  gMaxVoices.store(limit, std::memory_order_release);
  int32_t excess = gPlayingVoiceCount.load(std::memory_order_relaxed) - limit;
  EachVoice([&](Voice& voice) {
    if (excess <= 0 || voice.ZoneCopy.type == kZoneRec) return;
    voice.AmpEnvelope.Stage = kStageRelease;
    voice.AmpEnvelope.Count = 0;
    voice.AmpEnvelope.ReleaseStep = -voice.AmpLevel;
    voice.AmpEnvelope.ReleaseBuffers = 1;
    --excess;
  });
}

// The global functions of the control channel: the first rule that matches acts.
void ControlChannelFunction(int32_t controller, int32_t value) noexcept {
  if (controller >= kFirstOutputLevelController && controller < kFirstOutputLevelController + kBusCount) {
    const int32_t output = controller - kFirstOutputLevelController;
    gOutputLevels[output] = gOutputLevels[kBusCount + output] = static_cast<float>(value) / 127.0f;
    return;
  }
  if (controller == gSaveOutputController && (value == 0 || value == 127)) {
    gSaveOutputRequest.store(1, std::memory_order_release);
    return;
  }
  if (controller == gSaturateController && gSaturateRequest.load(std::memory_order_acquire) == 0) {
    gSaturateRequest.store(1, std::memory_order_release);
    return;
  }
  if (controller == kUnfreezeController) {
    EachVoice([](Voice& voice) { voice.ZoneCopy.noControl = 0; });
    return;
  }
  if (controller + 1 == gVoiceLimitController) {
    LimitVoices(value);
    return;
  }
  if (controller + 1 == gClearBufferController && value == 0) {
    gClearBufferRequest.store(1, std::memory_order_release);
  }
}

// Release on a program change: playing voices go straight into their release, with the steps
// they have; a recording ends through its fade-out, its one clean end.
void ReleaseForPresetChange() noexcept {
  EachVoice([](Voice& voice) {
    if (voice.ZoneCopy.type == kZoneRec) {
      ReleaseVoice(voice);
    } else {
      voice.AmpEnvelope.Stage = kStageRelease;
    }
  });
}

}  // namespace

void SustainPedal(int32_t layer, int32_t value) noexcept {
  if (!LayerInRange(layer)) return;
  if (value != 0) {
    gSustainFlags[layer].store(1, std::memory_order_relaxed);
    return;
  }
  gSustainFlags[layer].store(0, std::memory_order_relaxed);
  gZoneRequest.active.store(0, std::memory_order_release);
  const int32_t channel = LayerChannel(layer);
  const bool sostenuto = Down(gSostenutoFlags, layer);
  EachVoice([&](Voice& voice) {
    if (voice.Channel != channel || voice.Layer != layer || voice.KeyHeld != 0) return;
    if (sostenuto && voice.SostenutoHeld != 0) return;  // still held by the other pedal
    ReleaseAtKeyUp(voice, false);
  });
}

void SostenutoPedal(int32_t layer, int32_t value) noexcept {
  if (!LayerInRange(layer)) return;
  const int32_t channel = LayerChannel(layer);
  if (value != 0) {
    gSostenutoFlags[layer].store(1, std::memory_order_relaxed);
    EachVoice([&](Voice& voice) {
      if (voice.Channel == channel) voice.SostenutoHeld = 1;
    });
    return;
  }
  gSostenutoFlags[layer].store(0, std::memory_order_relaxed);
  // The voices the pedal held let go: those whose key went up meanwhile end now, unless the
  // sustain pedal holds them.
  const bool sustain = Down(gSustainFlags, layer);
  EachVoice([&](Voice& voice) {
    if (voice.Channel != channel || voice.Layer != layer || voice.SostenutoHeld == 0) return;
    voice.SostenutoHeld = 0;
    if (voice.KeyHeld == 0 && !sustain) ReleaseAtKeyUp(voice, false);
  });
}

void AllNotesOff(int32_t layer, int32_t value) noexcept {
  if (!LayerInRange(layer) || value != 0) return;
  const int32_t channel = LayerChannel(layer);
  if (!ChannelInRange(channel)) return;
  if (Down(gSustainFlags, layer) || Down(gSostenutoFlags, layer)) {
    // Under a pedal every key of the layer goes up, and the pedals hold and end the voices
    // as they do after note-offs, so that keys whose note-offs were lost end with the pedal.
    EachVoice([&](Voice& voice) {
      if (voice.Channel == channel && voice.Layer == layer) KeyUpVoice(voice);
    });
    return;
  }
  if (gDiskStream.playing.load(std::memory_order_acquire) != 0) {
    gStreamStopRequests[channel].store(1, std::memory_order_release);
  }
  EachVoice([&](Voice& voice) {
    if (voice.Channel == channel) ReleaseVoice(voice);
  });
}

void ControlChange(int32_t channel, int8_t controller, int8_t value) noexcept {
  if (!ChannelInRange(channel) || controller < 0 || value < 0) return;
  EachLayerOn(channel, [&](int32_t layer, const int32_t* routing) {
    switch (controller) {
      case kSustainController:
        SustainPedal(layer, value);
        break;
      case kSostenutoController:
        SostenutoPedal(layer, value);
        break;
      case kAllNotesOffController:
        AllNotesOff(layer, value);
        break;
      default:
        ApplyControlToZones(routing[controller], layer, value);
        break;
    }
  });
  FeedControllers(channel, controller, value);
  if (channel == gControlChannel) ControlChannelFunction(controller, value);
}

void PolyPressure(int32_t channel, int8_t key, int8_t pressure) noexcept {
  if (!ChannelInRange(channel) || key < 0 || pressure < 0) return;
  EachLayerOn(channel, [&](int32_t layer, const int32_t* routing) {
    ApplyControlToVoices(routing[kPolyPressureSource], layer, key, pressure);
  });
  FeedControllersByNote(kPolyPressureSource, channel, key, pressure);
}

void ChannelPressure(int32_t channel, int8_t value) noexcept {
  if (!ChannelInRange(channel) || value < 0) return;
  EachLayerOn(channel, [&](int32_t layer, const int32_t* routing) {
    ApplyControlToZones(routing[kChannelPressureSource], layer, value);
  });
  FeedControllers(channel, kChannelPressureSource, value);
}

void PitchBend(int32_t channel, int8_t lsb, int8_t msb) noexcept {
  if (!ChannelInRange(channel) || lsb < 0 || msb < 0) return;
  EachLayerOn(channel, [&](int32_t layer, const int32_t* routing) {
    ApplyPitchBendToZones(routing[kPitchBendSource], layer, lsb, msb);
  });
  FeedControllers(channel, kPitchBendSource, msb);  // the Controllers see the upper 7 bits
}

void ProgramChange(int32_t channel, int8_t program) noexcept {
  if (channel != gControlChannel || program < 0) return;
  if (gReleaseOnPresetChange.load(std::memory_order_acquire) != 0) {
    ReleaseForPresetChange();
    ResetPresetZones();
  }
  const PresetRecord* slot = gPresets[program];
  if (!slot) return;
  if (program == gEditedPresetNumber.load(std::memory_order_relaxed)) {
    gShownPresetNumber.fetch_add(1, std::memory_order_acq_rel);
  }
  gEditedPresetNumber.store(program, std::memory_order_release);
  // The whole Preset, its run-time activity block included; unstored edits of the one left
  // are gone. Unsaved recordings in the Sample Buffer still ask to be saved.
  if (slot != &gCurrentPreset) std::memcpy(static_cast<void*>(&gCurrentPreset), slot, sizeof gCurrentPreset);
  gCurrentPresetNumber.store(program, std::memory_order_release);
  gEditedPreset.store(&gCurrentPreset, std::memory_order_release);
  gPresetModified.store(0, std::memory_order_release);
}
