// Placeholder layouts and draw callbacks of the Setup window, the modulation editors and Mouse Control.
#include "app/placeholders/SetupWindowsPlaceholder.h"

#include "app/windows/WindowRegistry.h"
#include <atomic>

#include "data/libraries/Libraries.h"
#include "data/records/PresetDefaults.h"
#include "data/records/PresetRecord.h"

// Allocates the panes and makes "Init Preset" the current Preset, as the default Setup does.
bool LayoutSetupPlaceholder() {
  if (!AllocateWindowPanes(0)) return false;
  PresetRecord* preset = AllocateNewPreset("Init Preset", 0);
  if (preset == nullptr) return false;
  gPresets[0] = preset;
  gCurrentPreset = *preset;
  gCurrentPresetNumber = 0;
  gEditedPresetNumber = 0;
  gEditedPreset.store(&gCurrentPreset, std::memory_order_release);
  return true;
}
void DrawSetupPlaceholder(RgnHandle) {}

bool LayoutEnvelopeEditorPanes() { return AllocateWindowPanes(4); }
void DrawNothingInEnvelopeEditor(RgnHandle) {}

bool LayoutMouseControlPlaceholder() { return AllocateWindowPanes(7); }
void DrawMouseControlPlaceholder(RgnHandle) {}

bool LayoutControllerEditorPanes() { return AllocateWindowPanes(15); }
void DrawNothingInControllerEditor(RgnHandle) {}
