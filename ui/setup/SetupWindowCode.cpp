// InstallSetupWindowCode.
#include "ui/setup/SetupWindowCode.h"

#include "app/windows/SetupWindowHooks.h"
#include "app/windows/WindowCodeSeam.h"
#include "data/records/PresetDefaults.h"
#include "ui/setup/KeyClicks.h"
#include "ui/setup/KeyPitchEdit.h"
#include "ui/setup/KeyboardScalings.h"
#include "ui/setup/OctaveScrolling.h"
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

// The Mouse Control sliders' tracks end at y 425; a new Preset's sliders rest 3 pixels above.
constexpr int32_t kMouseSliderBottom = 425;

}  // namespace

void InstallSetupWindowCode() {
  for (int32_t& rest : gMouseSliderRestPosition) rest = kMouseSliderBottom - 3;
  SetWindowContents(kSetupWindow, InitSetupWindow, DrawSetupKeyMapView);
  SetPaneHandler("SelectPresetByNumber", [](int16_t) { SelectPresetByNumber(); });
  SetPaneHandler("EditPresetName", [](int16_t) { EditPresetName(); });
  SetPaneHandler("ClickSetupKey", [](int16_t) { ClickSetupKey(); });
  SetPaneHandler("EditKeyPitch", [](int16_t) { EditKeyPitch(); });
  SetPaneHandler("SelectVoiceLayer", [](int16_t) { SelectVoiceLayer(); });
  SetPaneHandler("ScrollKeyboardDown", [](int16_t) { ScrollKeyboardDown(); });
  SetPaneHandler("ScrollKeyboardUp", [](int16_t) { ScrollKeyboardUp(); });
  SetupWindowHooks hooks;
  hooks.refreshSetupWindow = RefreshSetupWindow;
  hooks.followEditedPreset = FollowEditedPreset;
  hooks.scrollKeyboardDown = ScrollKeyboardDown;
  hooks.scrollKeyboardUp = ScrollKeyboardUp;
  hooks.selectVoiceLayer = SelectVoiceLayer;
  hooks.setQuartertoneScale = SetQuartertoneScale;
  hooks.setChromaticScale = SetChromaticScale;
  hooks.setUnisonScale = SetUnisonScale;
  hooks.setControllerPaneTextSize = SetControllerPaneTextSize;
  hooks.refreshSetupRegions = RefreshSetupPaneValues;
  hooks.setSetupWindowTitle = SetSetupWindowTitleTo;
  hooks.undoRedo = UndoRedoPreset;
  hooks.copy = CopyVoiceLayer;
  hooks.paste = PasteVoiceLayer;
  hooks.clear = ClearVoiceLayer;
  hooks.undoState = PresetUndoState;
  gSetupWindowHooks = hooks;
}
