// SampleEditorTick, the meters, the cursor line and the periodic refresh.
#include "ui/sample/SampleEditorTick.h"

#include <algorithm>
#include <atomic>

#include "app/drags/DragCursors.h"
#include "app/menus/OptionsToggles.h"
#include "app/windows/Panes.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/samples/SampleBufferFlags.h"
#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleEditorState.h"
#include "engine/devices/AudioInput.h"
#include "engine/render/OutputMix.h"
#include "engine/voices/AuditionState.h"
#include "engine/voices/VoicePool.h"
#include "platform/Clock.h"
#include "platform/realtime/EngineLock.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/events/Events.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/sample/BufferHeights.h"
#include "ui/sample/SampleEditorPanes.h"
#include "ui/sample/SampleOverview.h"
#include "ui/sample/SampleWaveform.h"

namespace {

// Keeps the window up to date between clicks. RefreshSampleEditor closes a finished recording,
// redraws on request and runs SampleEditorTick, which blinks the cursor when no voice exists or
// else follows the newest one, then draws the meters. Cursor and play line are drawn by inversion,
// so inverting the same column again removes them. playLineShown says whether a line is on screen
// and cursorColumn where; code that draws or moves the line has to keep both in step. Flags and
// peaks are read atomically, the voice under the engine lock.
constexpr uint16_t kHeldModifiers = kShiftKey | kCommandKey | kOptionKey | kControlKey;
constexpr int32_t kArrowState = 0;
constexpr int32_t kHandState = 1;
constexpr int32_t kIBeamState = 2;
// Not a cursor shape like the three above but a value of gSampleEditorAudition, which
// RefreshSampleEditor turns into 0.
constexpr int32_t kRecordingEnded = 3;

// The line at a column of the waveform, inverted: from one below the top over
// 2 ((bottom - top) / 2) - 3 pixels.
void InvertLine(int32_t column) {
  const WaveformGeometry g = CurrentWaveformGeometry();
  if (column < 0 || column >= g.columns) return;
  const int16_t x = static_cast<int16_t>(g.left + column);
  // The integer halving makes the length odd: a height of 256 gives 253, one of 255 gives 251.
  const int32_t length = 2 * ((g.bottom - g.top) / 2) - 3;
  InvertRect(MakeRect(x, g.top + 1, x + 1, g.top + 1 + length));
}

// Quick to rise, slow to fall: 0 with input 100 gives 90, 100 with input 0 gives 96. The casts
// drop the fraction, so a falling level does reach 0 instead of lingering at 1.
int32_t Smoothed(int32_t old, int32_t input) {
  if (input > old) return static_cast<int32_t>(0.1 * old + 0.9 * input);
  return static_cast<int32_t>(0.96 * old + 0.04 * input);
}

void DrawMeter(int16_t pane, int32_t& level, int32_t input, int32_t height) {
  const Rect r = SampleEditorPaneRect(pane);
  // Compared before the level is overwritten. A falling bar gets shorter, so the old one must be
  // erased; a rising bar simply covers it.
  const bool falling = input <= level;
  level = std::clamp(Smoothed(level, input), 0, 127);
  RGBForeColor(kSampleBlack);
  if (falling) {
    EraseRect(r);
    FrameRect(r);
  }
  // With a height of 256, level 127 gives bottom - 255, just inside the frame, and level 0 gives
  // an empty bar. The max keeps the bar inside if this pane is lower than the left meter, whose
  // height is passed for both.
  const int32_t top = std::max<int32_t>(r.bottom - (height - 2) * level / 127 - 1, r.top + 1);
  RGBForeColor(kSampleMeterColour);
  PaintRect(MakeRect(r.left + 1, top, r.right - 1, r.bottom - 1));
  RGBForeColor(kSampleBlack);
}

void SetCursorState(int32_t state) {
  if (state == gSampleCursorState) return;
  gSampleCursorState = state;
  if (state == kHandState) SetCursorById(kOpenHandCursor);
  else if (state == kIBeamState) SetCursorById(kIBeamCursor);
  else InitCursor();
}

void FollowPointer() {
  // The port is put back after the pane search because GetMouse and the rest of the tick's drawing
  // depend on it.
  const WindowRef port = GetPort();
  const int16_t pane = FindPaneAt(GetGlobalMouse(), kSampleEditorWindow);
  SetPort(port);
  if (pane != kWaveformPane) {
    SetCursorState(kArrowState);
    return;
  }
  Point local;
  GetMouse(&local);
  // A held modifier shows the I-beam even over the selection.
  const bool plain = (CurrentModifiers() & kHeldModifiers) == 0;
  SetCursorState(plain && PtInRect(local, gSampleSelection.rect) ? kHandState : kIBeamState);
}

// The newest voice as the tick needs it, copied in one short hold.
struct NewestVoice {
  bool exists = false;
  int32_t type = 0;
  int32_t position = 0;
};

NewestVoice ReadNewestVoice() {
  NewestVoice v;
  // Held until the return. The caller works from the copy, so no drawing is done under the lock.
  const EngineLockHold hold;
  const Voice* head = gActiveVoices;
  if (head == nullptr) return v;
  v.exists = true;
  v.type = head->ZoneCopy.type;
  v.position = v.type == kZoneRec ? head->WritePosition : head->Position;
  return v;
}

void FollowZoneRegion() {
  if (gSampleZoneColouring == 0) return;
  const int32_t n = gZoneToEdit.load(std::memory_order_acquire);
  // The number may name no zone, so it is checked against both limits before it indexes gZones.
  const ZoneRecord* zone = n >= 0 && n < gZoneCount && n < kMaxZones ? gZones[n] : nullptr;
  if (zone == nullptr) return;
  if (zone->play.start == gSampleSeenZoneStart && zone->play.end == gSampleSeenZoneEnd) return;
  gSampleSeenZoneStart = zone->play.start;
  gSampleSeenZoneEnd = zone->play.end;
  DrawSampleWaveform();
}

void Blink() {
  SampleEditorState& s = gSampleEditorState;
  const uint32_t now = TickCount();
  // Subtracting unsigned and reading the result as signed survives a wrap of the tick count: with
  // the next blink at 5 and now at 0xFFFFFFFE the result is -7, not yet due.
  if (s.selection.exists != 0 || static_cast<int32_t>(now - gSampleNextBlink) < 0) return;
  InvertLine(s.cursorColumn);
  s.playLineShown = s.playLineShown != 0 ? 0 : 1;
  gSampleNextBlink = now + GetDblTime();
}

// Follows the newest voice; true when the meters take the output's peaks.
bool FollowVoice(const NewestVoice& v) {
  SampleEditorState& s = gSampleEditorState;
  const bool recording = v.type == kZoneRec;
  const bool playing = v.type == kZonePlay;
  if (!recording && !playing) return false;
  // A position outside the buffer moves no cursor and draws no line.
  if (v.position < 0 || v.position >= gSampleFrames) return playing;
  s.cursor = v.position;
  // A cursor exactly on the view's first frame moves no line. The sum is made in 64 bits so that
  // it cannot overflow, and passing the test means viewLength is at least 2, so the division below
  // is never by zero.
  if (!(s.viewStart < s.cursor && s.cursor < int64_t{s.viewStart} + s.viewLength)) return playing;
  const WaveformGeometry g = CurrentWaveformGeometry();
  // Columns per frame times frames into the view: 256 columns over 1024 frames put frame 100 of
  // the view at column 25.
  const int32_t c = static_cast<int32_t>(static_cast<float>(g.columns) / static_cast<float>(s.viewLength) *
                                         static_cast<float>(s.cursor - s.viewStart));
  // Within the same column the line stays as it is; another inversion would remove it.
  if (c == s.playColumn) return playing;
  // The old line goes first: once new columns are painted over it, inverting there would leave a
  // mark instead of removing one.
  if (s.playLineShown != 0) InvertLine(s.cursorColumn);
  if (recording) {
    RGBForeColor(kSampleBlack);
    DrawWaveformColumns(c, s.playColumn);
  }
  InvertLine(c);
  s.playLineShown = 1;
  // cursorColumn is set as well, so when the voice ends Blink goes on from the column where the
  // play line stopped.
  s.cursorColumn = s.playColumn = c;
  return playing;
}

}  // namespace

// A peak of 32768 looks up index 64, one of 65024 or more index 127, and a negative one index 0.
int32_t SampleMeterInput(int32_t peak) { return StatusLevel(std::clamp(peak / 512, 0, 127)); }

void DrawSampleMeters(int32_t left, int32_t right) {
  const Rect leftPane = SampleEditorPaneRect(kLeftMeterPane);
  const int32_t height = leftPane.bottom - leftPane.top;
  PenNormal();
  DrawMeter(kLeftMeterPane, gSampleMeterLevels[0], left, height);
  DrawMeter(kRightMeterPane, gSampleMeterLevels[1], right, height);
}

// The column is kept, so Blink can show the line there again. Call it before the waveform's
// geometry changes, as ResizeSampleEditor does.
void ErasePlayCursor() {
  SampleEditorState& s = gSampleEditorState;
  if (s.playLineShown == 0) return;
  OnSampleEditorPort([&s] { InvertLine(s.cursorColumn); });
  s.playLineShown = 0;
}

void RedrawSampleEditorIfChanged() {
  // Reads and clears in one step, so a request that arrives during the drawing is kept for the
  // next call.
  if (gRedrawSampleEditor.exchange(0, std::memory_order_acq_rel) == 0) return;
  OnSampleEditorPort([] {
    DrawSampleWaveform();
    DrawSampleOverview();
  });
}

void SampleEditorTick() {
  OnSampleEditorPort([] {
    // The input peaks serve when there is no voice and while recording; only a playing voice
    // replaces them with the output's.
    int32_t left = SampleMeterInput(gInputPeaks[0][0].load(std::memory_order_acquire));
    int32_t right = SampleMeterInput(gInputPeaks[1][0].load(std::memory_order_acquire));
    FollowZoneRegion();
    FollowPointer();
    PenNormal();
    const NewestVoice v = ReadNewestVoice();
    if (!v.exists) {
      Blink();
    } else if (FollowVoice(v)) {
      left = SampleMeterInput(gOutputPeaks[0].load(std::memory_order_acquire));
      right = SampleMeterInput(gOutputPeaks[1].load(std::memory_order_acquire));
    }
    DrawSampleMeters(left, right);
    PenNormal();
  });
}

void RefreshSampleEditor() {
  if (gSampleSelectionTracking != 0) return;
  int32_t ended = kRecordingEnded;
  // Only the value 3 is changed to 0, in one step, so each ending is handled once and other
  // audition states are left alone.
  if (gSampleEditorAudition.compare_exchange_strong(ended, 0, std::memory_order_acq_rel)) {
    OnSampleEditorPort([] { InvalRect(SampleEditorPaneRect(kSampleRecordPane)); });
    // FollowVoice moved the cursor along with the recording; recordReturn holds the place it goes
    // back to.
    gSampleEditorState.cursor = gSampleEditorState.recordReturn.cursor;
    gSampleEditorState.cursorColumn = gSampleEditorState.recordReturn.cursorColumn;
  }
  // Comes before the tick, so that the tick inverts its line on the fresh drawing.
  RedrawSampleEditorIfChanged();
  if (gShowPlayCursor != 0) SampleEditorTick();
}
