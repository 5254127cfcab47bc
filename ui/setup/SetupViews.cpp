// The key-map and key-pitch views.
#include "ui/setup/SetupViews.h"

#include "app/windows/WindowRegistry.h"
#include "platform/ui/drawing/Pictures.h"
#include "platform/ui/drawing/Ports.h"
#include "ui/setup/KeyPitchView.h"
#include "ui/setup/KeyboardDrawing.h"
#include "ui/setup/ParameterSlots.h"
#include "ui/setup/PresetPanes.h"
#include "ui/setup/SetupActivity.h"
#include "ui/setup/MouseControlDrawing.h"
#include "ui/setup/SetupText.h"
#include "ui/setup/SetupWindowState.h"

namespace {

// Switches the Setup window between its key-map and key-pitch views and draws either one in full.
// gTuningView and the window's installed draw callback change together, so that later updates draw
// the view the flag names. The key panes are made inactive while the key-pitch view is up.
// SetKeyStates uses the panes unchecked, so its callers first test that the first key pane exists.
void SetKeyStates(int16_t state) {
  for (int16_t pane = kFirstKeyPane; pane <= kLastKeyPane; ++pane) PaneOf(kSetupWindow, pane)->state = state;
}

void InvalidatePane(int16_t pane) {
  if (const Pane* p = PaneOf(kSetupWindow, pane); p != nullptr && p->area != nullptr) InvalRgn(p->area);
}

// What both views end with: the slots and every routed value drawn anew.
void DrawSlotsAndActivity() {
  RebuildParameterSlots();
  // Marking every destination first makes the activity pass draw all routed values, not just those
  // that changed.
  MarkAllDestinationsActive();
  ShowSetupActivity();
}

}  // namespace

void DrawSetupKeyMapView(RgnHandle) {
  if (PaneOf(kSetupWindow, kFirstKeyPane) == nullptr) return;
  SetSetupPort();
  ShowSetupWindowTitle();
  DrawPresetName();
  DrawPresetNumber();
  DrawSetupKeyboard();
  DrawSlotsAndActivity();
}

void DrawSetupTuningView(RgnHandle) {
  if (PaneOf(kSetupWindow, kFirstKeyPane) == nullptr) return;
  SetSetupPort();
  ShowSetupWindowTitle();
  DrawLayerButtons(false);
  DrawPresetName();
  DrawPresetNumber();
  // Drawn before the fields and key numbers, which lie on top of it.
  DrawPicture(kKeyPitchPicture, SetupPaneBounds(kKeyPitchPicturePane));
  DrawPitchFields();
  DrawTuningKeyNumbers();
  DrawSlotsAndActivity();
}

void ShowTuningView() {
  if (gTuningView != 0 || PaneOf(kSetupWindow, kFirstKeyPane) == nullptr) return;
  SetSetupPort();
  for (int16_t i = 0; i < kOctaveNumberPanes; ++i) {
    const int16_t pane = static_cast<int16_t>(kFirstOctaveNumberPane + i);
    InvalidatePane(pane);
    EraseToBackground(SetupPaneBounds(pane));
  }
  SetKeyStates(kPaneInactive);
  // Set before the pitch fields' states are worked out and drawn, so that those calls already run
  // in the new view.
  gTuningView = 1;
  SetPitchFieldStates();
  DrawPicture(kKeyPitchPicture, SetupPaneBounds(kKeyPitchPicturePane));
  DrawPitchFields();
  DrawTuningKeyNumbers();
  gWindows[kSetupWindow].draw = DrawSetupTuningView;
}

void ShowKeyMapView() {
  if (gTuningView == 0 || PaneOf(kSetupWindow, kFirstKeyPane) == nullptr) return;
  SetSetupPort();
  SetKeyStates(kPaneNormal);
  gTuningView = 0;
  SetPitchFieldStates();
  // The keys themselves are not drawn here: the invalidated areas are left to the next window
  // update, which uses the callback installed below.
  InvalidatePane(kKeyPitchPicturePane);
  InvalidatePane(kOctaveRowPane);
  DrawOctaveNumbers();
  gWindows[kSetupWindow].draw = DrawSetupKeyMapView;
}

void RedrawShownView() {
  if (!SetupWindowOpen()) return;
  // Both draw callbacks make the Setup window the current port, so the caller's port is put back
  // afterwards.
  const WindowRef previous = GetPort();
  SetSetupPort();
  if (gTuningView != 0) {
    // The callbacks ignore their region argument and draw the whole view, so nullptr will do.
    DrawSetupTuningView(nullptr);
  } else {
    DrawSetupKeyMapView(nullptr);
  }
  SetPort(previous);
}
