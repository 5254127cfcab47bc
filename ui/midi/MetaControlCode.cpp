// InstallMetaControlCode.
#include "ui/midi/MetaControlCode.h"

#include "app/windows/MetaControlHooks.h"
#include "app/windows/WindowCodeSeam.h"
#include "ui/midi/MetaControl.h"
#include "ui/midi/MetaControlPad.h"
#include "ui/midi/SnapSetCorners.h"

// Connects the Meta Control functions to the window registry by pane handler name, and to the
// remote requests through one hooks structure that is filled completely before it is assigned to
// the global.
void InstallMetaControlCode() {
  SetWindowContents(kMetaControlWindow, LayoutMetaControl, DrawMetaControl);
  SetPaneHandler("TrackMetaControlPad", TrackMetaControlPad);
  // Uses the modifiers recorded at the mouse press, so releasing Shift afterwards does not change
  // the recall.
  SetPaneHandler("RecallSnapSetCorner", [](int16_t) { RecallSnapSetCorner(static_cast<uint16_t>(gMouseDownModifiers)); });
  SetPaneHandler("SnapSetCornerPopup", SnapSetCornerPopup);
  SetPaneHandler("SnapSetNumberPane", SnapSetNumberPane);
  SetPaneHandler("SnapSetNamePane", SnapSetNamePane);
  MetaControlHooks hooks;
  // A remote note comes with no modifier keys.
  hooks.recallCorner = [] { RecallSnapSetCorner(0); };
  hooks.interpolateByMidi = InterpolateSnapSetByMidi;
  hooks.selectSnapSet = SelectSnapSet;
  hooks.showCurrentSnapSet = ShowCurrentSnapSet;
  gMetaControlHooks = hooks;
}
