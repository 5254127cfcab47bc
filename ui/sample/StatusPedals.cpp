// The pedal toggles.
#include "ui/sample/StatusPedals.h"

#include <atomic>

#include "data/records/PresetRecord.h"
#include "engine/voices/NoteOn.h"
#include "engine/voices/StartVoice.h"
#include "midi/dispatch/LocalControlChange.h"
#include "platform/realtime/EngineLock.h"
#include "ui/sample/StatusPanes.h"
#include "ui/setup/MouseControlDrawing.h"
#include "ui/setup/MouseControlState.h"
#include "ui/setup/SetupWindowState.h"

namespace {

// Turns a click on a lamp pane, or a key, into a control change for one Voice Layer's pedal. All
// four toggles end in Move, which looks up the layer's channel, posts the opposite pedal position
// and updates the Mouse Control state. The pane toggles decide by the layer's own pedal flag, the
// key toggles by that Mouse Control state, of which there is one per pedal.
constexpr int32_t kSustainController = 64;
constexpr int32_t kSostenutoController = 66;

struct Pedal {
  int32_t controller;
  int32_t* mouseState;
  int16_t mousePane;
};

// The layer's MIDI channel in the played Preset, 0..15; -1 without one.
int32_t LayerChannel(int32_t layer) {
  if (layer < 0 || layer >= kVoiceLayerCount) return -1;
  // The Preset pointer and its channel are read under one hold, which ends on return, before Move
  // posts anything.
  const EngineLockHold hold;
  const PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
  return preset != nullptr ? preset->layerChannel[layer] : -1;
}

// The pedal up when `down`, else down; the Mouse Control state follows and its button redraws.
void Move(const Pedal& pedal, int32_t layer, bool down) {
  const int32_t channel = LayerChannel(layer);
  // Without a channel nothing is posted, so the Mouse Control state must stay as it is too.
  if (channel < 0) return;
  PostLocalControlChange(channel, pedal.controller, down ? 0 : 127);
  *pedal.mouseState = down ? 0 : 1;
  InvalidateMouseControlPane(pedal.mousePane);
}

const Pedal kSustain{kSustainController, &gSustainLamp, kSustainPane};
const Pedal kSostenuto{kSostenutoController, &gSostenutoLamp, kSostenutoPane};

}  // namespace

void ToggleLayerSustain(int16_t pane) {
  // Pane 5 is layer 2. The range test below must come before the flag array is indexed.
  const int32_t layer = pane - kFirstSustainPane;
  if (layer < 0 || layer >= kVoiceLayerCount) return;
  Move(kSustain, layer, gSustainFlags[layer].load(std::memory_order_acquire) != 0);
}

void ToggleLayerSostenuto(int16_t pane) {
  const int32_t layer = pane - kFirstSostenutoPane;
  if (layer < 0 || layer >= kVoiceLayerCount) return;
  Move(kSostenuto, layer, gSostenutoFlags[layer].load(std::memory_order_acquire) != 0);
}

void ToggleSelectedLayerSustain() { Move(kSustain, gSelectedVoiceLayer, gSustainLamp != 0); }

void ToggleSelectedLayerSostenuto() { Move(kSostenuto, gSelectedVoiceLayer, gSostenutoLamp != 0); }
