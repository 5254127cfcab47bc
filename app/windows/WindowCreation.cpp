// Creation and placement of the 22 windows at start-up and the reopening of the saved ones.
#include "app/windows/WindowCreation.h"

#include <algorithm>

#include "app/windows/SampleEditorHooks.h"
#include "app/windows/WindowActions.h"
#include "app/windows/ZRanks.h"
#include "data/setup/Preferences.h"
#include "platform/ui/drawing/Pictures.h"
#include "platform/ui/windows/Windows.h"

namespace {

// Creates the platform windows, fits them to the screen and shows the saved ones again.
// CreateAllWindows sets the order: the screen limits come first because default positions and
// clamping read them, and reopening comes last because it skips windows that do not exist. The
// slots must already be filled, since titles and picture ids are read from them. Clamping writes
// into the placement it is given, so during creation the corrected values land in
// gPreferences.windows.
constexpr int16_t kFixedTopMargin = 40;
constexpr int16_t kSizableTopMargin = 20;
// A window without picture or saved size.
constexpr int16_t kDefaultWidth = 400;
constexpr int16_t kDefaultHeight = 300;

// Creation order after the Presets window.
constexpr WindowNumber kFixedOrder[] = {1, 0, 3, 2, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15, 16, 18, 17, 19, 20, 21};

// Where a window stands without saved placement: a cascade from the screen's top-left.
Point DefaultTopLeft(WindowNumber n) {
  Point p;
  // With the screen's top-left at 0, 0, window 3 stands at h = 10 + 60 = 70 and v = 40 + 36 = 76.
  p.h = static_cast<int16_t>(gScreenLimits.left + 10 + 20 * n);
  p.v = static_cast<int16_t>(gScreenLimits.top + kFixedTopMargin + 12 * n);
  return p;
}

WindowRef NewRegistryWindow(WindowNumber n, int16_t width, int16_t height, bool resizable) {
  const Point at = DefaultTopLeft(n);
  WindowDefinition definition;
  definition.title = gWindows[n].title;
  definition.content = MakeRect(at.h, at.v, at.h + width, at.v + height);
  definition.resizable = resizable;
  // The limits apply to the sizable window only; a fixed window gets 0 for all three.
  definition.minWidth = resizable ? kSampleEditorMinWidth : 0;
  definition.minHeight = resizable ? kSampleEditorMinHeight : 0;
  definition.maxWidth = resizable ? kSampleEditorMaxWidth : 0;
  return NewWindow(definition);
}

}  // namespace

void ClampFixedPlacement(WindowPlacement& placement, int16_t width, int16_t height, const Rect& screen) {
  // On a screen from 0 to 800, a window 640 wide may start at 160 at most, so a saved left of 300
  // becomes 160 and one of -50 becomes 0.
  if (placement.left < screen.left) placement.left = screen.left;
  else if (placement.left > screen.right - width) placement.left = static_cast<int16_t>(screen.right - width);
  if (placement.top < screen.top + kFixedTopMargin) placement.top = static_cast<int16_t>(screen.top + kFixedTopMargin);
  else if (placement.top > screen.bottom - height) placement.top = static_cast<int16_t>(screen.bottom - height);
}

void ClampSizablePlacement(WindowPlacement& placement, const Rect& screen) {
  const int screenWidth = screen.right - screen.left;
  const int screenHeight = screen.bottom - screen.top;
  // Work relative to the screen's top-left, in int so that no saved value can overflow.
  int left = placement.left - screen.left;
  int top = placement.top - screen.top;
  int width = placement.width;
  int height = placement.height;
  // Pulls the window back from the right edge. A window wider than the screen gets a negative left
  // here, which the next step turns into a smaller width: 1200 on a screen of 1000 gives left
  // -200, then width 1000 at left 0.
  left = std::min(left, screenWidth - width);
  if (left < 0) {
    width += left;
    left = 0;
  }
  top = std::min(top, screenHeight - height);
  if (top < kSizableTopMargin) {
    // The bottom edge stays where it was: top 5 with height 500 becomes top 20 with height 485.
    height -= kSizableTopMargin - top;
    top = kSizableTopMargin;
  }
  // The upper bound is itself held at the minimum width or more, because std::clamp needs its low
  // bound not to exceed its high one. A screen narrower than 560 gives exactly 560.
  width = std::clamp(width, static_cast<int>(kSampleEditorMinWidth),
                     std::clamp<int>(screenWidth, kSampleEditorMinWidth, kSampleEditorMaxWidth));
  height = std::clamp(height, static_cast<int>(kSampleEditorMinHeight), std::max<int>(kSampleEditorMinHeight, screenHeight));
  // Repeated because raising the size to its minimum may have pushed the right or bottom edge off
  // the screen. The top may then move above the 20 margin: height 384 on a screen of 400 allows a
  // top of 16 at most.
  left = std::clamp(left, 0, std::max(0, screenWidth - width));
  top = std::clamp(top, 0, std::max(0, screenHeight - height));
  placement.left = static_cast<int16_t>(screen.left + left);
  placement.top = static_cast<int16_t>(screen.top + top);
  placement.width = static_cast<int16_t>(width);
  placement.height = static_cast<int16_t>(height);
}

void CreateFixedWindow(WindowNumber n) {
  if (!IsRegistryWindow(n)) return;
  WindowSlot& slot = gWindows[n];
  int16_t width = kDefaultWidth;
  int16_t height = kDefaultHeight;
  // Without a usable picture the background ids stay unset.
  if (slot.pictId != 0 && PictureSize(slot.pictId, &width, &height)) {
    slot.background = slot.pictId;
    slot.loadedBackground = slot.pictId;
  }
  slot.window = NewRegistryWindow(n, width, height, false);
  // Without preferences the window keeps its cascade position.
  if (slot.window == kNoWindow || gPreferencesLoaded == 0) return;
  PlaceRegistryWindow(n, gPreferences.windows[n]);
}

void CreateSizableWindow(WindowNumber n) {
  if (!IsRegistryWindow(n)) return;
  WindowSlot& slot = gWindows[n];
  slot.window = NewRegistryWindow(n, kSampleEditorDefaultWidth, kSampleEditorDefaultHeight, true);
  if (slot.window == kNoWindow || gPreferencesLoaded == 0) return;
  PlaceRegistryWindow(n, gPreferences.windows[n]);
}

void PlaceRegistryWindow(WindowNumber n, WindowPlacement& placement) {
  if (!IsRegistryWindow(n) || gWindows[n].window == kNoWindow) return;
  const WindowRef w = gWindows[n].window;
  if (n == kSampleEditorWindow) {
    ClampSizablePlacement(placement, gScreenLimits);
    MoveWindow(w, placement.left, placement.top);
    SizeWindow(w, placement.width, placement.height);
    return;
  }
  // The size comes from the window itself, so the width and height saved for a fixed window are
  // not used.
  const Rect r = WindowContentRect(w);
  ClampFixedPlacement(placement, static_cast<int16_t>(r.right - r.left), static_cast<int16_t>(r.bottom - r.top),
                      gScreenLimits);
  MoveWindow(w, placement.left, placement.top);
}

void ReopenWindows(const WindowPlacement (&placements)[kWindowCount]) {
  WindowNumber order[kWindowCount];
  int count = 0;
  for (WindowNumber n = 0; n < kWindowCount; ++n)
    if (placements[n].open != 0 && gWindows[n].window != kNoWindow) order[count++] = n;
  // Front first: lower saved rank, then lower number.
  std::stable_sort(order, order + count, [&placements](WindowNumber a, WindowNumber b) {
    // Equal ranks keep their order from the loop above, which is by number. Windows 4, 7 and 9
    // with saved ranks 2, 0 and 2 sort as 7, 4, 9.
    return placements[a].zRank < placements[b].zRank;
  });
  // Each call puts its window in front of the earlier ones, so the frontmost has to be shown last.
  for (int i = count - 1; i >= 0; --i) ShowWindowInFront(order[i]);
}

void ReopenSavedWindows() { ReopenWindows(gPreferences.windows); }

void CreateAllWindows() {
  RefreshScreenLimits();
  CreateFixedWindow(kPresetsWindow);
  for (WindowNumber n : kFixedOrder) CreateFixedWindow(n);
  CreateSizableWindow(kSampleEditorWindow);
  // Runs after the Sample Editor's window exists and before any saved window is shown.
  if (gSampleEditorHooks.resizeSampleEditor != nullptr) gSampleEditorHooks.resizeSampleEditor();
  if (gPreferencesLoaded != 0) ReopenSavedWindows();
}
