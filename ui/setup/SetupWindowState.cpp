// The Setup window's globals.
#include "ui/setup/SetupWindowState.h"

#include <algorithm>

#include "platform/ui/drawing/Ports.h"

// Holds what the window shows (layer, key range, view) and turns it into layer, key and
// open-window answers; the start values show keys 36..96 in the key-map view.
int32_t gSelectedVoiceLayer = 0;
int32_t gKeyboardFirstKey = 36;
int32_t gTuningFirstKey = 60;
int32_t gTuningView = 0;
int32_t gModifiedShown = 0;
int32_t gLastFollowedKey = 60;
RGBColor gKeyPaneColours[128];

int32_t SelectedLayer() { return std::clamp(gSelectedVoiceLayer, 0, 15); }

// With the first key at 36, pane 3 is key 36 and pane 63 is key 96.
int32_t KeyOfPane(int16_t pane) { return std::clamp<int32_t>(gKeyboardFirstKey + pane - kFirstKeyPane, 0, 127); }

bool SetupWindowOpen() {
  const WindowSlot& slot = gWindows[kSetupWindow];
  return slot.window != kNoWindow && slot.open != 0;
}

void InvalidateSlotPanes() {
  if (!SetupWindowOpen()) return;
  const WindowRef previous = GetPort();
  SetPort(gWindows[kSetupWindow].window);
  // Slot panes 103..118 and controller panes 119..134 are numbered without a gap, so one loop
  // covers both.
  for (int16_t pane = kFirstSlotPane; pane < kFirstControllerPane + kSlotCount; ++pane)
    if (const Pane* p = PaneOf(kSetupWindow, pane); p != nullptr && p->area != nullptr) InvalRgn(p->area);
  SetPort(previous);
}
