// Scrolling the shown keys by octaves.
#include "ui/setup/OctaveScrolling.h"

#include "app/windows/Panes.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/setup/KeyPitchView.h"
#include "ui/setup/KeyboardDrawing.h"
#include "ui/setup/PresetPanes.h"
#include "ui/setup/MouseControlDrawing.h"
#include "ui/setup/SetupWindowState.h"

namespace {

constexpr uint32_t kRepeatTicks = 12;  // 0.2 s

// The first shown key, the last one a click still moves from, and the last one holding goes on
// from, in each view and direction.
struct ScrollRange {
  int32_t* first;
  int32_t clickLimit;  // no step from here on
  int32_t holdLimit;   // a held button stops here
};

ScrollRange RangeOf(int32_t step) {
  if (gTuningView != 0) return step < 0 ? ScrollRange{&gTuningFirstKey, 0, 0} : ScrollRange{&gTuningFirstKey, 112, 108};
  return step < 0 ? ScrollRange{&gKeyboardFirstKey, 0, 0}
                  : ScrollRange{&gKeyboardFirstKey, kHighestKeyboardFirstKey, kHighestKeyboardFirstKey};
}

bool Stopped(int32_t first, int32_t limit, int32_t step) { return step < 0 ? first <= limit : first >= limit; }

void DrawStep() {
  if (gTuningView != 0) {
    SetPitchFieldStates();
    DrawPitchFields();
    DrawTuningKeyNumbers();
  } else {
    RefreshSetupPaneValues();
    DrawSetupKeyboard();
  }
}

void Scroll(int32_t step, int16_t button) {
  const ScrollRange range = RangeOf(step);
  if (Stopped(*range.first, range.clickLimit, step)) return;
  SetPaneState(kSetupWindow, button, kPaneHilited);
  for (;;) {
    *range.first += 12 * step;
    DrawStep();
    if (!Button() || Stopped(*range.first, range.holdLimit, step)) break;
    WaitForMouseMoveOrRelease(kRepeatTicks);
    if (!Button() || !StillDown()) break;
  }
  SetPaneState(kSetupWindow, button, kPaneNormal);
  InvalidateMouseControlNoteStrip();
}

}  // namespace

void ScrollKeyboardDown() { Scroll(-1, kOctaveDownPane); }
void ScrollKeyboardUp() { Scroll(1, kOctaveUpPane); }
