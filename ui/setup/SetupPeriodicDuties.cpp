// The Setup window's periodic duties.
#include "ui/setup/SetupPeriodicDuties.h"

#include <atomic>

#include "app/MainEventLoop.h"
#include "app/environments/Environments.h"
#include "app/windows/Panes.h"
#include "data/libraries/Libraries.h"
#include "data/setup/SetupChanged.h"
#include "engine/voices/FollowPlayed.h"
#include "engine/voices/NoteOn.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Ports.h"
#include "ui/setup/KeyPitchView.h"
#include "ui/setup/PresetPanes.h"
#include "ui/setup/SetupActivity.h"
#include "ui/setup/MouseControlDrawing.h"
#include "ui/setup/SetupText.h"
#include "ui/setup/SetupViews.h"
#include "ui/setup/SetupWindowState.h"
#include "ui/setup/ShownPreset.h"
#include "ui/setup/VoiceLayerSnapshot.h"

namespace {

// The last layer listening on `channel`, -1 when none does; also whether it maps any key.
struct Listener {
  int32_t layer = -1;
  bool used = false;
};

Listener LastLayerOn(int32_t channel) {
  Listener found;
  const EngineLockHold hold;
  const PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
  if (preset == nullptr) return found;
  for (int32_t l = 0; l < kVoiceLayerCount; ++l) {
    if (preset->layerChannel[l] != channel) continue;
    found.layer = l;
    found.used = preset->layerUsed[l] != 0;
  }
  return found;
}

// With the follow preference on: a note on another layer's channel selects that layer when it
// maps keys; a note on the selected layer moves the key-pitch fields to its octave.
void FollowPlayedLayer() {
  if (gFollowPlayedLayer.load(std::memory_order_acquire) == 0) return;
  const int32_t channel = gLastNoteChannel.load(std::memory_order_relaxed);
  if (channel < 0 || channel > 15) return;
  const int32_t selected = SelectedLayer();
  if (CopyShownLayers().channel[selected] == channel) {
    const int32_t key = gLastNoteKey.load(std::memory_order_relaxed);
    if (gTuningView != 0 && key != gLastFollowedKey) {
      gLastFollowedKey = key;
      FollowKeyInTuningView();
    }
    return;
  }
  // A layer that maps no key is not followed: the window would show one layer while its
  // edits went to another.
  const Listener listener = LastLayerOn(channel);
  if (listener.layer < 0 || !listener.used) return;
  gSelectedVoiceLayer = listener.layer;
  ResetPresetUndo();
  SetPaneState(kSetupWindow, static_cast<int16_t>(kFirstLayerPane + selected), kPaneNormal);
  RefreshSetupPaneValues();
  RedrawShownView();
  InvalidateSlotPanes();
  InvalidateMouseControlNoteStrip();
}

int32_t EnvironmentOfSlot(int32_t slot) {
  return slot >= 0 && slot < kMaxPresets && gPresets[slot] != nullptr ? gPresets[slot]->environment : -1;
}

}  // namespace

void RefreshSetupWindow() {
  if (!SetupWindowOpen() || PaneOf(kSetupWindow, kFirstKeyPane) == nullptr) return;
  const WindowRef previous = GetPort();
  SetSetupPort();
  if (gTuningViewRequested != 0) {
    ShowTuningView();
  } else {
    ShowKeyMapView();
  }
  ShowSetupActivity();
  FollowPlayedLayer();
  ShowPresetModified();
  SetPort(previous);
}

void FollowEditedPreset() {
  const int32_t edited = gEditedPresetNumber.load(std::memory_order_acquire);
  const int32_t shown = gShownPresetNumber.load(std::memory_order_acquire);
  if (edited == shown || PaneOf(kSetupWindow, kFirstKeyPane) == nullptr) return;
  const WindowRef previous = GetPort();
  int32_t environment = -1;
  {
    const EngineLockHold hold;
    if (const PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire)) environment = preset->environment;
  }
  if (environment >= 0 && environment != EnvironmentOfSlot(shown)) {
    const int32_t modified = gPresetModified.load(std::memory_order_acquire);
    ShowEnvironment(environment);
    gPresetModified.store(modified, std::memory_order_release);
  }
  ResetPresetUndo();
  gShownPresetNumber.store(edited, std::memory_order_release);
  const int32_t channel = gLastNoteChannel.load(std::memory_order_relaxed);
  if (channel >= 0 && channel <= 15) gSelectedVoiceLayer = channel;
  RefreshSetupPaneValues();
  RedrawMouseControlKeys();
  RedrawShownView();
  InvalidateSlotPanes();
  SetPort(previous);
}
