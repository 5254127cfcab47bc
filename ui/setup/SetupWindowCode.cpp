// InstallSetupWindowCode.
#include "ui/setup/SetupWindowCode.h"

#include "app/windows/SetupWindowHooks.h"
#include "app/windows/WindowCodeSeam.h"
#include "ui/setup/KeyClicks.h"
#include "ui/setup/KeyPitchEdit.h"
#include "ui/setup/KeyboardDrawing.h"
#include "ui/setup/KeyboardScalings.h"
#include "ui/setup/MidiSourcePopup.h"
#include "ui/setup/OctaveScrolling.h"
#include "ui/setup/ParameterSlots.h"
#include "ui/setup/ParameterTable.h"
#include "ui/setup/PresetName.h"
#include "ui/setup/PresetPanes.h"
#include "ui/setup/PresetSelection.h"
#include "ui/setup/SetupLayout.h"
#include "ui/setup/SetupPeriodicDuties.h"
#include "ui/setup/SetupViews.h"
#include "ui/setup/VoiceLayerButtons.h"
#include "ui/setup/VoiceLayerEdits.h"
#include "ui/setup/VoiceLayerSnapshot.h"

namespace {

// The menus the window fills once the menu bar exists.
void BuildSetupMenus() {
  // Runs through the buildMenus hook, not during installation, because no menu bar exists yet at
  // that time.
  BuildParameterTable();
  BuildMidiSourceMenu();
}

}  // namespace

// Hands the window's functions to the shell by name or by hook instead of calling them, so it can
// run before the window and its panes exist.
void InstallSetupWindowCode() {
  // The key-map callback goes with gTuningView starting at 0; ShowTuningView and ShowKeyMapView
  // swap it later.
  SetWindowContents(kSetupWindow, InitSetupWindow, DrawSetupKeyMapView);
  // The lambdas drop the pane number the shell passes, as these functions take no argument;
  // SelectVoiceLayer, for one, reads gClickedPane instead.
  SetPaneHandler("SelectPresetByNumber", [](int16_t) { SelectPresetByNumber(); });
  SetPaneHandler("EditPresetName", [](int16_t) { EditPresetName(); });
  SetPaneHandler("ClickSetupKey", [](int16_t) { ClickSetupKey(); });
  SetPaneHandler("EditKeyPitch", [](int16_t) { EditKeyPitch(); });
  SetPaneHandler("SelectVoiceLayer", [](int16_t) { SelectVoiceLayer(); });
  SetPaneHandler("ScrollKeyboardDown", [](int16_t) { ScrollKeyboardDown(); });
  SetPaneHandler("ScrollKeyboardUp", [](int16_t) { ScrollKeyboardUp(); });
  // Needs no lambda: it is passed as it is, with the pane number as its argument.
  SetPaneHandler("ChooseSlotParameter", ChooseSlotParameter);
  SetupWindowHooks hooks;
  hooks.refreshSetupWindow = RefreshSetupWindow;
  hooks.followEditedPreset = FollowEditedPreset;
  hooks.scrollKeyboardDown = ScrollKeyboardDown;
  hooks.scrollKeyboardUp = ScrollKeyboardUp;
  // The same function as the click handler, so whoever calls this hook must put the layer button's
  // pane in gClickedPane first.
  hooks.selectVoiceLayer = SelectVoiceLayer;
  hooks.setQuartertoneScale = SetQuartertoneScale;
  hooks.setChromaticScale = SetChromaticScale;
  hooks.setUnisonScale = SetUnisonScale;
  hooks.setControllerPaneTextSize = SetControllerPaneTextSize;
  hooks.refreshSetupRegions = RefreshSetupPaneValues;
  hooks.setSetupWindowTitle = SetSetupWindowTitleTo;
  // One entry for both directions: UndoRedoPreset picks undo or redo from the saved state.
  hooks.undoRedo = UndoRedoPreset;
  hooks.copy = CopyVoiceLayer;
  hooks.paste = PasteVoiceLayer;
  hooks.clear = ClearVoiceLayer;
  hooks.undoState = PresetUndoState;
  hooks.buildMenus = BuildSetupMenus;
  hooks.drawFoundKey = DrawFoundKey;
  // Replaces the whole set at once, so a hook not filled in above ends up with whatever a new
  // SetupWindowHooks holds.
  gSetupWindowHooks = hooks;
}
