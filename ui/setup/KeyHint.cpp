// The key hint.
#include "ui/setup/KeyHint.h"

#include <cstdio>

#include "data/records/KeyNames.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"
#include "ui/setup/SetupText.h"
#include "ui/setup/SetupWindowState.h"

// Draws the hint at once while a drag moves from key to key, but removes it by invalidating its
// pane, so the old pixels stay until the window's next update.
int32_t gKeyHintShown = 0;

namespace {

constexpr int16_t kHintTextSize = 10;
constexpr RGBColor kBlack{0, 0, 0};

}  // namespace

void ShowKeyHint(int32_t key) {
  // Keeps the index inside gKeyNames; for other keys the previous hint stays as it is.
  if (key < 0 || key >= kKeyNameCount) return;
  const Rect box = SetupPaneBounds(kDragHintPane);
  char text[24];
  std::snprintf(text, sizeof text, "%s   %d ", gKeyNames[key], static_cast<int>(key));
  SetSetupPort();
  RGBForeColor(kBlack);
  // Without the erase, a shorter name would leave parts of the previous hint beside it.
  EraseToBackground(box);
  DrawCentredText(text, box, kHelveticaFont, kHintTextSize, 0);
  FrameRect(box);
  gKeyHintShown = 1;
}

void HideKeyHint() {
  if (const Pane* p = PaneOf(kSetupWindow, kDragHintPane); p != nullptr && p->area != nullptr) {
    SetSetupPort();
    InvalRgn(p->area);
  }
  gKeyHintShown = 0;
}
