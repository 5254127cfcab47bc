// InstallMouseControlCode.
#include "ui/setup/MouseControlCode.h"

#include "app/windows/MouseControlHooks.h"
#include "app/windows/WindowCodeSeam.h"
#include "data/records/PresetDefaults.h"
#include "ui/setup/MouseControlClicks.h"
#include "ui/setup/MouseControlDrawing.h"
#include "ui/setup/MouseControlLayout.h"
#include "ui/setup/MouseControlSliders.h"
#include "ui/setup/MouseControlState.h"

// Gives the sliders of new Presets their resting position, then connects the window: layout and
// draw callbacks, click handlers and the periodic refresh. Handlers are registered under text
// names, which the compiler cannot check against the functions, so renaming a function does not
// rename its entry.
void InstallMouseControlCode() {
  // New Presets' sliders rest 3 pixels above the tracks' bottom.
  for (int32_t& rest : gMouseSliderRestPosition) rest = kSliderBottom - 3;
  SetWindowContents(kMouseControlWindow, LayoutMouseControl, DrawMouseControl);
  SetPaneHandler("PlayNoteStrip", PlayNoteStrip);
  SetPaneHandler("EditMouseControlChannel", EditMouseControlChannel);
  SetPaneHandler("ToggleSustain", ToggleSustain);
  SetPaneHandler("ToggleSostenuto", ToggleSostenuto);
  SetPaneHandler("ClickSliderSource", ClickSliderSource);
  SetPaneHandler("ClickSliderPolyNote", ClickSliderPolyNote);
  SetPaneHandler("EditSelectedSliderNumber", EditSelectedSliderNumber);
  SetPaneHandler("DragControllerSlider", DragControllerSlider);
  SetPaneHandler("SelectSlider", SelectSlider);
  MouseControlHooks hooks;
  hooks.refreshMouseControl = RefreshMouseControl;
  // The whole structure is assigned, so hooks set in it earlier are replaced too, not just
  // refreshMouseControl.
  gMouseControlHooks = hooks;
}
