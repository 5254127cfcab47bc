// Selecting a Voice Layer and choosing its channel.
#include "ui/setup/VoiceLayerButtons.h"

#include <atomic>

#include "app/windows/Panes.h"
#include "data/libraries/Libraries.h"
#include "data/setup/SetupChanged.h"
#include "engine/voices/NoteOn.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/setup/ButtonHold.h"
#include "ui/setup/KeyPitchView.h"
#include "ui/setup/KeyboardDrawing.h"
#include "ui/setup/PresetPanes.h"
#include "ui/setup/MouseControlDrawing.h"
#include "ui/setup/SetupText.h"
#include "ui/setup/SetupWindowState.h"
#include "ui/setup/ShownPreset.h"

namespace {

// Handles a press on a layer button: SelectVoiceLayer moves the selection, redraws, and then, if
// the button stays down, opens the channel menu. The layer comes from gClickedPane. Slot panes and
// the Mouse Control window are invalidated last, after any channel change.
constexpr uint64_t kChannelMenuDelayUs = 400000;

void DrawLayerView() {
  SetSetupPort();
  if (gTuningView != 0) {
    DrawLayerButtons(false);
    DrawPitchFields();
    DrawTuningKeyNumbers();
  } else {
    DrawSetupKeyboard();
  }
}

// The channel menu at the pointer with the layer's channel under it; a chosen channel goes
// into the Preset the click began on, when it is still shown.
void ChooseLayerChannel(int32_t layer) {
  const ShownPreset shown = TakeShownPreset();
  if (shown.preset == nullptr) return;
  const int32_t channel = CopyShownLayers().channel[layer];
  const Point at = GetGlobalMouse();
  // The item for the current channel is set under the pointer: channel 0 is item 3, channel 15
  // item 18.
  const int32_t choice = PopUpMenuSelect(kLayerChannelMenu, at.v, at.h, static_cast<int16_t>(channel + kFirstChannelItem));
  const int32_t item = choice & 0xFFFF;
  // The high word is the menu and the low word the item; a menu closed without a choice returns a
  // high word of 0 and ends here.
  if ((choice >> 16) != kLayerChannelMenu || item < kFirstChannelItem || item >= kFirstChannelItem + 16) return;
  // A program change may have come while the menu was open; the choice is then dropped.
  if (!IsStillShown(shown)) return;
  {
    const EngineLockHold hold;
    shown.preset->layerChannel[layer] = item - kFirstChannelItem;
  }
  // The pane holds the channel counted from 1: item 3 stores channel 0 in the Preset and 1 here.
  PaneOf(kSetupWindow, static_cast<int16_t>(kFirstLayerPane + layer))->value = item - 2;
  gPresetModified.store(1, std::memory_order_release);
  gSetupChanged = 1;
  SetSetupPort();
  DrawLayerButtons(gTuningView == 0);
}

}  // namespace

void SelectVoiceLayer() {
  const int32_t layer = gClickedPane - kFirstLayerPane;
  if (layer < 0 || layer >= kVoiceLayerCount || PaneOf(kSetupWindow, gClickedPane) == nullptr) return;
  // Must come before gSelectedVoiceLayer changes, as SelectedLayer still names the old button.
  // Clicking the selected layer again sets it normal here and highlighted below.
  SetPaneState(kSetupWindow, static_cast<int16_t>(kFirstLayerPane + SelectedLayer()), kPaneNormal);
  gSelectedVoiceLayer = layer;
  gLastNoteChannel.store(CopyShownLayers().channel[layer], std::memory_order_relaxed);
  SetPaneState(kSetupWindow, gClickedPane, kPaneHilited);
  RefreshSetupPaneValues();
  // Drawn before the hold is timed, so the new selection is visible while the button is down.
  DrawLayerView();
  if (HeldFor(kChannelMenuDelayUs)) ChooseLayerChannel(layer);
  InvalidateSlotPanes();
  if (gWindows[kMouseControlWindow].open != 0) InvalidateMouseControl();
}
