// The Presets window's hooks.
#include "app/windows/PresetsWindowHooks.h"

// Hands the Presets window's functions to the shell and the data side. FillPresetsWindowHooks
// copies the pointers, so members set after it runs do not reach `hooks`.
PresetsWindowHooks gPresetsWindowHooks;

void RunPresetsCommand(void (*command)()) {
  if (command != nullptr) command();
}

void FillPresetsWindowHooks(DataUiHooks& hooks) {
  hooks.setPresetRows = gPresetsWindowHooks.setPresetRows;
  hooks.setPresetRow = gPresetsWindowHooks.setPresetRow;
  hooks.markZonesUsedByPresets = gPresetsWindowHooks.markZonesUsedByPresets;
  hooks.linkSampleFileToPreset = gPresetsWindowHooks.linkSampleFileToPreset;
}
