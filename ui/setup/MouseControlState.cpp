// The Mouse Control window's state and the slider fields it edits.
#include "ui/setup/MouseControlState.h"

#include <algorithm>
#include <atomic>

#include "data/setup/Preferences.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Ports.h"
#include "ui/setup/SetupText.h"
#include "ui/setup/SetupWindowState.h"

// Holds the window's lamps and MIDI read position, and gives access to the slider fields of the
// shown Preset. Readers copy and writers store under an EngineLockHold, with the Preset pointer
// loaded inside the hold; with no Preset, reads give defaults and writes are dropped. The channel
// setting decides both the channel sent on and the layer shown, through MouseControlChannel and
// MouseControlLayer.
int32_t gSustainLamp = 0;
int32_t gSostenutoLamp = 0;
int16_t gMouseFollowIndex = 0;
uint32_t gMouseFollowRestarts = 0;

namespace {

int32_t ChannelSetting() { return std::clamp<int32_t>(gPreferences.mouseControlChannel, 0, 16); }

template <typename Write>
void WriteShown(Write write) {
  const EngineLockHold hold;
  PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
  if (preset != nullptr) write(*preset);
}

bool IsSlider(int32_t slider) { return slider >= 0 && slider < kMouseSliderCount; }

}  // namespace

int32_t MouseControlChannel() {
  const int32_t setting = ChannelSetting();
  // Setting 10 means channel 9 here, as channels count from 0; setting 0 falls through to the
  // selected layer's channel.
  if (setting != 0) return setting - 1;
  const EngineLockHold hold;
  const PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
  return preset != nullptr ? std::clamp<int32_t>(preset->layerChannel[SelectedLayer()], 0, 15) : 0;
}

int32_t MouseControlLayer() {
  const int32_t setting = ChannelSetting();
  const int32_t selected = SelectedLayer();
  if (setting == 0) return selected;
  const int32_t channel = setting - 1;
  const EngineLockHold hold;
  const PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
  // The selected layer wins over a lower one on the same channel, so the window does not jump to
  // another layer while the selected one fits.
  if (preset == nullptr || preset->layerChannel[selected] == channel) return selected;
  for (int32_t layer = 0; layer < kVoiceLayerCount; ++layer)
    if (preset->layerChannel[layer] == channel) return layer;
  return channel;
}

SliderFields CopySliderFields() {
  SliderFields f;
  const EngineLockHold hold;
  const PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
  if (preset == nullptr) return f;
  std::copy_n(preset->mouseSliderValue, kMouseSliderCount, f.position);
  std::copy_n(preset->mouseSliderSource, kMouseSliderCount, f.source);
  std::copy_n(preset->mouseSliderKey, kMouseSliderCount, f.polyNote);
  // Keeps the selection usable as an index into the arrays above, whatever the record holds.
  f.selected = std::clamp<int32_t>(preset->mouseSliderSelected, 0, kMouseSliderCount - 1);
  return f;
}

void StoreSliderPosition(int32_t slider, int32_t y) {
  if (IsSlider(slider)) WriteShown([&](PresetRecord& p) { p.mouseSliderValue[slider] = y; });
}
void StoreSliderSource(int32_t slider, int32_t source) {
  if (IsSlider(slider)) WriteShown([&](PresetRecord& p) { p.mouseSliderSource[slider] = source; });
}
void StoreSliderPolyNote(int32_t slider, int32_t note) {
  if (IsSlider(slider)) WriteShown([&](PresetRecord& p) { p.mouseSliderKey[slider] = note; });
}
void StoreSelectedSlider(int32_t slider) {
  if (IsSlider(slider)) WriteShown([&](PresetRecord& p) { p.mouseSliderSelected = slider; });
}

// Row 297 gives 425 - 297 - 1 = 127 and row 424 gives 0; a y beyond either end is held to the
// nearest value.
int32_t SliderValueAt(int32_t y) { return std::clamp<int32_t>(kSliderBottom - y - 1, 0, 127); }

Rect MousePaneBounds(int16_t pane) { return PaneBounds(kMouseControlWindow, pane); }

void SetMousePort() { SetPort(gWindows[kMouseControlWindow].window); }

bool MouseControlOpen() { return gWindows[kMouseControlWindow].open != 0 && gWindows[kMouseControlWindow].window != kNoWindow; }
