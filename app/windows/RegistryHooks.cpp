// Placements gathered from the windows for the preferences, and redraws asked by the file code.
#include "app/windows/RegistryHooks.h"

#include "app/windows/WindowRegistry.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/Windows.h"

namespace {

// Answers the data layer's requests about windows without showing it the registry.
// FillRegistryHooks stores three functions in the hooks; the data layer then calls them, and each
// reads gWindows at the time of the call. A DataWindow is first translated here into a window
// number, with kNoWindowNumber for a value outside the enumeration. The redraws only invalidate,
// so the drawing itself happens later, on the update event.
constexpr WindowNumber WindowOf(DataWindow window) {
  switch (window) {
    case DataWindow::ZoneLibrary: return kZoneLibraryWindow;
    case DataWindow::EnvelopeLibrary: return kEnvelopeLibraryWindow;
    case DataWindow::PatternLibrary: return kPatternLibraryWindow;
    case DataWindow::TableLibrary: return kTableLibraryWindow;
    case DataWindow::ControllerLibrary: return kControllerLibraryWindow;
    case DataWindow::SampleLibrary: return kSampleLibraryWindow;
    case DataWindow::ZoneEditor: return kZoneEditorWindow;
    case DataWindow::EnvelopeEditor: return kEnvelopeEditorWindow;
    case DataWindow::PatternEditor: return kPatternEditorWindow;
    case DataWindow::TableEditor: return kTableEditorWindow;
    case DataWindow::ControllerEditor: return kControllerEditorWindow;
    case DataWindow::SetupWindow: return kSetupWindow;
    case DataWindow::MouseControl: return kMouseControlWindow;
    case DataWindow::SampleEditor: return kSampleEditorWindow;
  }
  return kNoWindowNumber;
}

bool GatherPlacements(WindowPlacement (&out)[kWindowCount]) {
  for (WindowNumber n = 0; n < kWindowCount; ++n) {
    const WindowSlot& slot = gWindows[n];
    // One window not yet created fails the whole call, and the entries before it are already
    // written: `out` counts only when the result is true.
    if (slot.window == kNoWindow) return false;
    const Rect r = WindowContentRect(slot.window);
    out[n].top = r.top;
    out[n].left = r.left;
    // Edges become sizes: top 40 and bottom 340 give a height of 300. Closed windows are recorded
    // too, with open 0.
    out[n].height = static_cast<int16_t>(r.bottom - r.top);
    out[n].width = static_cast<int16_t>(r.right - r.left);
    out[n].zRank = static_cast<uint8_t>(slot.zRank);
    out[n].open = static_cast<uint8_t>(slot.open != 0);
  }
  return true;
}

void RedrawWindow(DataWindow window) {
  const WindowNumber n = WindowOf(window);
  if (IsRegistryWindow(n) && gWindows[n].open != 0) InvalWindow(gWindows[n].window);
}

void RedrawAll() {
  for (const WindowSlot& slot : gWindows)
    if (slot.open != 0) InvalWindow(slot.window);
}

}  // namespace

void FillRegistryHooks(DataUiHooks& hooks) {
  hooks.windowPlacements = GatherPlacements;
  hooks.redrawWindow = RedrawWindow;
  hooks.redrawAllWindows = RedrawAll;
}
