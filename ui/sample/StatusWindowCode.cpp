// InstallStatusWindowCode.
#include "ui/sample/StatusWindowCode.h"

#include "app/windows/StatusWindowHooks.h"
#include "app/windows/WindowCodeSeam.h"
#include "ui/sample/StatusPanes.h"
#include "ui/sample/StatusPedals.h"
#include "ui/sample/StatusRange.h"
#include "ui/sample/StatusRangeDrag.h"
#include "ui/sample/StatusWindow.h"

// Connects the Status window to the shell: its layout and draw callbacks, its pane handlers under
// the names they are looked up by, and a table of hooks. The hooks are collected in a local and
// assigned in one go, which replaces whatever gStatusWindowHooks held. The call has to come before
// the windows are initialised.
void InstallStatusWindowCode() {
  SetWindowContents(kStatusWindow, LayoutStatusWindow, DrawStatusWindow);
  SetPaneHandler("DragStatusRange", DragStatusRange);
  SetPaneHandler("ToggleLayerSustain", ToggleLayerSustain);
  SetPaneHandler("ToggleLayerSostenuto", ToggleLayerSostenuto);
  StatusWindowHooks hooks;
  hooks.cacheStatusPaneRects = CacheStatusPaneRects;
  hooks.computeStatusGeometry = ComputeStatusGeometry;
  hooks.refreshStatusWindow = RefreshStatusWindow;
  hooks.showPlayedPreset = ShowPlayedPresetOnStatus;
  hooks.toggleSelectedLayerSustain = ToggleSelectedLayerSustain;
  hooks.toggleSelectedLayerSostenuto = ToggleSelectedLayerSostenuto;
  hooks.drawStatusLine = DrawStatusLineInWindow;
  hooks.showStatusRange = ShowStatusRangeMarker;
  gStatusWindowHooks = hooks;
}
