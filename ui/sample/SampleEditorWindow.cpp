// DrawSampleEditor, ResizeSampleEditor and InvertSamplePane.
#include "ui/sample/SampleEditorWindow.h"

#include <algorithm>
#include <atomic>

#include "app/windows/WindowRegistry.h"
#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleEditorState.h"
#include "data/samples/SampleEditorViewMemory.h"
#include "engine/voices/AuditionState.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Pictures.h"
#include "ui/sample/SampleEditorPanes.h"
#include "ui/sample/SampleEditorTick.h"
#include "ui/sample/SampleOverview.h"
#include "ui/sample/SampleReadouts.h"
#include "ui/sample/SampleView.h"
#include "ui/sample/SampleWaveform.h"

namespace {

// Paints the whole window and refits its panes when the size changes. DrawSampleEditor works from
// back to front: background, pictures, pressed buttons and used memories, then waveform, overview
// and cursor readout, and the meter frames last. ResizeSampleEditor moves the waveform, meter and
// overview panes by the change since the last layout and invalidates their old and new places,
// leaving the painting to a later update. Both take positions from the pane areas, so what is
// drawn follows what was moved.
Rect Widened(const Rect& r, int dh, int dv) { return MakeRect(r.left, r.top, r.right + dh, r.bottom + dv); }

}  // namespace

void DrawSampleEditor(RgnHandle) {
  PenNormal();
  RGBForeColor(kSampleWindowColour);
  PaintRect(GetPortBounds());
  RGBForeColor(kSampleBlack);
  DrawPicture(kToolStripPicture, SampleEditorPaneRect(kToolStripPane));
  DrawPicture(kTransportPicture, SampleEditorPaneRect(kTransportPane));
  // Any nonzero state shows a pressed button; the audition zone's type decides which. Record is
  // inverted as a rectangle, play is painted in its triangle.
  if (gSampleEditorAudition.load(std::memory_order_acquire) != 0) {
    if (gSampleEditorZone.play.type == kZoneRec) {
      InvertRect(SampleEditorPaneRect(kSampleRecordPane));
    } else if (const Pane* play = PaneOf(kSampleEditorWindow, kSamplePlayPane); play != nullptr && play->area != nullptr) {
      RGBForeColor(kSamplePressedColour);
      PaintRgn(play->area);
      RGBForeColor(kSampleBlack);
    }
  }
  for (int k = 0; k < 4; ++k) {
    if (!ViewMemoryUsed(k)) continue;
    const Rect r = SampleEditorPaneRect(static_cast<int16_t>(kFirstViewMemoryPane + k));
    DrawPicture(static_cast<int16_t>(kFirstViewMemoryPicture + k), MakeRect(r.left - 2, r.top - 2, r.right + 2, r.bottom + 2));
  }
  // Stays set in the port after the return, and the EraseRect in DrawMeter fills with it.
  RGBBackColor(kSampleWindowColour);
  DrawSampleWaveform();
  DrawSampleOverview();
  DrawSampleCursorReadout();
  // DrawMeter draws a frame only when its level is not rising, so a full redraw has to supply
  // both.
  const Rect meters[2] = {SampleEditorPaneRect(kLeftMeterPane), SampleEditorPaneRect(kRightMeterPane)};
  for (const Rect& m : meters) FrameRect(m);
}

void ResizeSampleEditor() {
  const WindowRef window = gWindows[kSampleEditorWindow].window;
  if (window == kNoWindow) return;
  // Must come first: the line can only be inverted away at the column and height at which it was
  // drawn.
  ErasePlayCursor();
  OnSampleEditorPort([] {
    SampleEditorState& s = gSampleEditorState;
    WindowSlot& slot = gWindows[kSampleEditorWindow];
    const Rect port = GetPortBounds();
    // The change since the last layout or resize, negative after shrinking: from 496 to 600 wide
    // gives 104.
    const int dh = port.right - slot.layoutRects[1].right;
    const int dv = port.bottom - slot.layoutRects[1].bottom;
    const Rect oldWave = SampleEditorPaneRect(kWaveformPane);
    const int32_t oldWidth = oldWave.right - oldWave.left;
    InvalRect(oldWave);
    Rect wave = Widened(oldWave, dh, dv);
    // The waveform stops growing at kSampleColumns + 1 pixels, however wide the window is. The
    // meters and the overview take their right-hand position from this edge, not from the
    // window's.
    wave.right = static_cast<int16_t>(std::min<int>(wave.right, wave.left + kSampleColumns + 1));
    SetSampleEditorPaneRect(kWaveformPane, wave);
    InvalRect(wave);
    s.waveformRect = wave;

    Rect leftMeter = SampleEditorPaneRect(kLeftMeterPane);
    InvalRect(leftMeter);
    const int16_t meterWidth = static_cast<int16_t>(leftMeter.right - leftMeter.left);
    leftMeter = MakeRect(wave.right + 2, wave.top, wave.right + 2 + meterWidth, wave.bottom);
    SetSampleEditorPaneRect(kLeftMeterPane, leftMeter);
    InvalRect(leftMeter);
    Rect rightMeter = SampleEditorPaneRect(kRightMeterPane);
    InvalRect(rightMeter);
    rightMeter = MakeRect(leftMeter.right + 1, wave.top, leftMeter.right + 1 + meterWidth, wave.bottom);
    SetSampleEditorPaneRect(kRightMeterPane, rightMeter);
    InvalRect(rightMeter);

    const Rect oldStrip = SampleEditorPaneRect(kOverviewPane);
    InvalRect(oldStrip);
    // Moves down with the window's bottom edge and keeps its height; only its width follows the
    // waveform.
    const Rect strip = MakeRect(oldStrip.left, oldStrip.top + dv, wave.right, oldStrip.bottom + dv);
    SetSampleEditorPaneRect(kOverviewPane, strip);
    InvalRect(strip);
    // The base for the next resize; without this the same growth would be added again.
    slot.layoutRects[1] = port;

    UpdateOverviewMarker();
    const int32_t width = strip.right - strip.left;
    if (oldWidth > 0) {
      // Goes through the frame offset to keep the cursor on its place in the sound: column 100 of
      // 400 in a view of 8000 frames is frame 2000, which at width 300 is column 75. The products
      // are 64-bit, and a length of at least 1 avoids dividing by zero.
      const int64_t length = std::max(s.viewLength, 1);
      s.cursorColumn = static_cast<int32_t>(width * (int64_t{s.cursorColumn} * length / oldWidth) / length);
    }
  });
}

// Sets no port itself; RedrawSampleEditorIfChanged makes the same two calls inside
// OnSampleEditorPort.
void RedrawSampleView() {
  DrawSampleOverview();
  DrawSampleWaveform();
}

// A second call for the same pane restores it, so calls must come in pairs unless the window is
// repainted in between.
void InvertSamplePane(int16_t pane) {
  OnSampleEditorPort([pane] { InvertRect(SampleEditorPaneRect(pane)); });
}
