// InstallPresetsWindowCode.
#include "ui/presets/PresetsWindowCode.h"

#include "app/windows/ListWindowHooks.h"
#include "app/windows/PresetsWindowHooks.h"
#include "app/windows/WindowCodeSeam.h"
#include "ui/presets/PresetFileLinks.h"
#include "ui/presets/PresetList.h"
#include "ui/presets/PresetSlotCommands.h"
#include "ui/presets/StorePresetDialog.h"
#include "ui/presets/ZoneMarks.h"

// Connects the Presets window to the functions that lay it out, draw it, create its list and carry
// out its commands, by filling the shell's handler and hook tables.
void InstallPresetsWindowCode() {
  SetWindowContents(kPresetsWindow, LayoutPresetList, DrawPresetList);
  SetPaneHandler("PresetListClick", [](int16_t) { PresetListClick(); });
  // The window's entry is reset first, so createList is the one list hook that differs from the
  // defaults.
  gListWindowHooks[kPresetsWindow] = ListWindowHooks{};
  gListWindowHooks[kPresetsWindow].createList = CreatePresetList;
  // The hooks are gathered in a local record and assigned whole; one left out here goes back to
  // its default.
  PresetsWindowHooks hooks;
  hooks.selectPresetAtClick = SelectPresetAtClick;
  hooks.storePresetAs = StorePresetAs;
  hooks.clearCurrentPreset = ClearCurrentPreset;
  hooks.deletePreset = DeletePreset;
  hooks.setPresetRows = SetPresetListRows;
  hooks.setPresetRow = SetPresetListRow;
  hooks.markZonesUsedByPresets = MarkZonesUsedByStoredPresets;
  hooks.linkSampleFileToPreset = LinkSampleFileToClickedPreset;
  gPresetsWindowHooks = hooks;
}
