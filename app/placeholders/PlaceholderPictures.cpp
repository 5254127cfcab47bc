// Placeholder background pictures: drawn into a scratch window's port, then stored under the
// window's PICT id, sized to the areas the window's panes will need.
#include "app/placeholders/PlaceholderPictures.h"

#include <cstdio>

#include "app/windows/WindowRegistry.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/ScratchPort.h"
#include "platform/ui/drawing/Text.h"

namespace {

struct PictureSizeEntry {
  WindowNumber window;
  int16_t width;
  int16_t height;
};

// The list windows hold a list of 20..169 x 39..256, the Presets list 20..316 x 39..160 and
// the Sample Library's list pane 50..368 x 38..254; every other window 400 x 300.
constexpr PictureSizeEntry kSizes[] = {
    {kZoneLibraryWindow, 190, 276},       {kPatternLibraryWindow, 190, 276},
    {kPresetsWindow, 336, 180},           {kEnvelopeLibraryWindow, 190, 276},
    {kTableLibraryWindow, 190, 276},      {kSampleLibraryWindow, 388, 274},
    {kControllerLibraryWindow, 190, 276}, {kParameterLibraryWindow, 190, 276},
    {kMidiProcessorLibraryWindow, 190, 276}, {kMidiSnapshotLibraryWindow, 190, 276},
};

void SizeOf(WindowNumber n, int16_t* width, int16_t* height) {
  *width = 400;
  *height = 300;
  for (const PictureSizeEntry& e : kSizes) {
    if (e.window != n) continue;
    *width = e.width;
    *height = e.height;
  }
}

}  // namespace

void RegisterPlaceholderPictures() {
  const ScratchPort scratch(400, 300);
  if (!scratch.Open()) return;
  for (WindowNumber n = 0; n < kWindowCount; ++n) {
    const WindowSlot& slot = gWindows[n];
    if (slot.pictId == 0) continue;
    int16_t width = 0;
    int16_t height = 0;
    SizeOf(n, &width, &height);
    const Rect r = MakeRect(0, 0, width, height);
    PenNormal();
    RGBBackColor(RGBColor{0xE000, 0xE000, 0xE000});
    EraseRect(r);
    FrameRect(MakeRect(2, 2, width - 2, height - 2));
    TextFont(kHelveticaFont);
    TextSize(14);
    TextFace(kBoldFace);
    TextBox(slot.title, MakeRect(8, height / 2 - 30, width - 8, height / 2 - 8), kTextCentre);
    char number[16];
    std::snprintf(number, sizeof number, "%d", n);
    TextSize(24);
    TextBox(number, MakeRect(8, height / 2, width - 8, height / 2 + 30), kTextCentre);
    scratch.Keep(slot.pictId, r);
  }
  RGBBackColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
  TextFace(0);
}
