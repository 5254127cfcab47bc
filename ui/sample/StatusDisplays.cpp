// The meters, lamps, counts, load and progress bar.
#include "ui/sample/StatusDisplays.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

#include "app/windows/Panes.h"
#include "app/windows/WindowRegistry.h"
#include "data/hooks/StatusLine.h"
#include "data/samples/SampleBufferSize.h"
#include "engine/devices/AudioInput.h"
#include "engine/exports/OutputGrab.h"
#include "engine/memory/AudioMemory.h"
#include "engine/players/DiskStream.h"
#include "engine/render/OutputCallback.h"
#include "engine/voices/NoteOn.h"
#include "engine/voices/StartVoice.h"
#include "engine/voices/VoicePool.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Text.h"
#include "ui/sample/BufferHeights.h"
#include "ui/sample/StatusColours.h"
#include "ui/sample/StatusPanes.h"

namespace {

// Draws the Status window's live readings from values the engine publishes. gShown remembers what
// each display last showed, so lamps, counts, load and progress are repainted only when they
// change, while the meters are redrawn on every call because they are smoothed from their previous
// value. ResetStatusDisplays fills the memory with values that make the next calls draw again. The
// public drawing functions put the port's foreground colour back when they have changed it.
constexpr int32_t kMeterGreen = 112;
// Neither 0 nor 1, so it differs from either lamp state and makes the next DrawLamps paint.
constexpr int32_t kForceLamp = 2;
constexpr int kMeterPairs = 4;

struct DisplayCache {
  int32_t sustain[kVoiceLayerCount];
  int32_t sostenuto[kVoiceLayerCount];
  int32_t recording;
  int32_t playing;
  float load;
  int32_t meters[kMeterPairs][2];
  int32_t streamPosition;
  int32_t grabPosition;
  bool grabEndDrawn;
};
DisplayCache gShown;

void Fill(const Rect& r, const RGBColor& c) {
  // DrawBar and DrawProgress rely on this: a bar of no width, or a red part ending left of its
  // start, paints nothing.
  if (r.right <= r.left || r.bottom <= r.top) return;
  RGBForeColor(c);
  PaintRect(r);
}

// The raw level picks the colours and the smoothed one the length. Level 150 with 130 shown paints
// green up to 112 and red from 112 to 129; with only 100 shown, green still fills to 112 and the
// red part is empty.
void DrawBar(const Rect& pane, int top, int rows, int32_t shown, int32_t level) {
  const Rect bar = MakeRect(pane.left, top, pane.right, top + rows);
  EraseRect(bar);
  const int width = pane.right - pane.left;
  const int green = std::clamp(level >= kMeterGreen ? kMeterGreen : shown, 0, width);
  Fill(MakeRect(pane.left, top, pane.left + green, top + rows), kStatusGreen);
  if (level > kMeterGreen)
    Fill(MakeRect(pane.left + kMeterGreen, top, pane.left + std::min(shown - 1, width), top + rows), kStatusRed);
}

void DrawCount(int16_t pane, int32_t count) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(count));
  RGBForeColor(kStatusBlue);
  DrawPaneText(kStatusWindow, pane, text);
}

void FillRecordLamp(int16_t pattern, const RGBColor& colour) {
  RGBForeColor(colour);
  FillRect(StatusPaneRect(kRecordLampPane), pattern);
}

void DrawLamps(const std::atomic<int32_t>* flags, int32_t* cache, int16_t firstPane) {
  for (int l = 0; l < kVoiceLayerCount; ++l) {
    // Reduced to 0 or 1 so that different nonzero flags do not count as a change.
    const int32_t on = flags[l].load(std::memory_order_acquire) != 0 ? 1 : 0;
    if (on == cache[l]) continue;
    const Rect r = StatusPaneRect(static_cast<int16_t>(firstPane + l));
    if (on != 0)
      Fill(r, kStatusGreen);
    else
      EraseRect(r);
    cache[l] = on;
  }
}

// Paints from the left edge without erasing, so a growing bar simply covers its shorter self.
void DrawProgress(int32_t width, const RGBColor& colour) {
  const Rect r = StatusPaneRect(kProgressPane);
  Fill(MakeRect(r.left, r.top, r.left + width, r.bottom), colour);
}

int32_t GrabWidth(int32_t position) {
  const Rect r = StatusPaneRect(kProgressPane);
  return ProgressWidth(position, gOutputBufferFrames, r.right - r.left);
}

}  // namespace

int32_t SmoothedMeterLevel(int32_t previous, int32_t level) {
  // From 100, a level of 0 gives 80 on the next call. The fraction is dropped, so a fading meter
  // goes from 1 to 0 instead of lingering.
  return static_cast<int32_t>(0.8 * previous + 0.2 * level);
}

int32_t ProgressWidth(int64_t position, int64_t length, int32_t width) {
  if (length < 1 || width < 1) return 0;
  // The 64-bit product keeps long positions from overflowing. Position 22050 of 88200 in a width
  // of 200 gives 50; values outside the length end at 0 or the full width.
  return static_cast<int32_t>(std::clamp<int64_t>(position * width / length, 0, width));
}

void ResetStatusDisplays() {
  // Clears everything first; the markers set below would be lost if this came later.
  gShown = DisplayCache{};
  ForcePedalLamps();
  // No count is negative, so the next DrawVoiceCounts draws both numbers, sets the lamp and posts
  // a status message even when nothing sounds.
  gShown.recording = -1;
  gShown.playing = -1;
  // The running average starts from here and drifts towards the measured load.
  gShown.load = 1.0f;
}

void ForcePedalLamps() {
  std::fill(std::begin(gShown.sustain), std::end(gShown.sustain), kForceLamp);
  std::fill(std::begin(gShown.sostenuto), std::end(gShown.sostenuto), kForceLamp);
}

void DrawStatusMeters(const Rect& pane) {
  RGBColor saved;
  GetForeColor(&saved);
  PenNormal();
  const int rows = (pane.bottom - pane.top) / 8;
  for (int i = 0; i < kMeterPairs; ++i) {
    // Each pair takes two bars of `rows` pixels plus a gap of two: with 8 rows the pairs start at
    // 0, 18, 36 and 54.
    const int top = pane.top + 2 * (rows + 1) * i;
    for (int c = 0; c < 2; ++c) {
      // The peaks are indexed channel first, the cache pair first.
      const int32_t level = StatusLevel(gInputPeaks[c][i].load(std::memory_order_acquire) / 256);
      const int32_t shown = SmoothedMeterLevel(gShown.meters[i][c], level);
      DrawBar(pane, top + rows * c, rows, shown, level);
      gShown.meters[i][c] = shown;
    }
  }
  RGBForeColor(saved);
}

void DrawPedalLamps() {
  RGBColor saved;
  GetForeColor(&saved);
  DrawLamps(gSustainFlags, gShown.sustain, kFirstSustainPane);
  DrawLamps(gSostenutoFlags, gShown.sostenuto, kFirstSostenutoPane);
  RGBForeColor(saved);
}

// Draws the idle look whatever the recording count is, so the caller must know that nothing
// records.
void DrawRecordLamp() {
  RGBColor saved;
  GetForeColor(&saved);
  FillRecordLamp(kIdleLampPattern, kStatusBlack);
  RGBForeColor(saved);
}

void DrawVoiceCounts() {
  RGBColor saved;
  GetForeColor(&saved);
  const int32_t recording = gRecordingVoiceCount.load(std::memory_order_acquire);
  // Lamp and message depend on this comparison too, so the status line is not posted to again
  // while the count stands still.
  if (recording != gShown.recording) {
    DrawCount(kRecordingCountPane, recording);
    if (recording != 0) {
      FillRecordLamp(kRecordingLampPattern, kStatusRed);
      PostStatusMessage(kStatusRecording, 0, {});
    } else {
      FillRecordLamp(kIdleLampPattern, kStatusBlack);
      PostStatusMessage(kStatusReady, 0, {});
    }
    gShown.recording = recording;
  }
  const int32_t playing = gPlayingVoiceCount.load(std::memory_order_acquire);
  if (playing != gShown.playing) {
    DrawCount(kPlayingCountPane, playing);
    gShown.playing = playing;
  }
  RGBForeColor(saved);
}

void DrawStatusCounters() {
  RGBColor saved;
  GetForeColor(&saved);
  // A negative cache means no count has been drawn yet and shows as 0. The cache is left alone, so
  // the next DrawVoiceCounts still sees a change.
  DrawCount(kRecordingCountPane, gShown.recording < 0 ? 0 : gShown.recording);
  DrawCount(kPlayingCountPane, gShown.playing < 0 ? 0 : gShown.playing);
  if (gRecordingVoiceCount.load(std::memory_order_acquire) > 0)
    FillRecordLamp(kRecordingLampPattern, kStatusRed);
  else
    DrawRecordLamp();
  RGBForeColor(saved);
}

void DrawCpuLoad() {
  // A NaN or infinity let into the average would stay in every later value.
  const float load = std::isfinite(gProcessingLoad) ? gProcessingLoad : 0.0f;
  const float shown = 0.95f * gShown.load + 0.05f * load;
  // Equal only once the remaining difference is too small to alter the float, so a steady load
  // stops the redrawing.
  if (shown == gShown.load) return;
  gShown.load = shown;
  RGBColor saved;
  GetForeColor(&saved);
  char text[32];
  std::snprintf(text, sizeof text, "%2.1f", static_cast<double>(shown));
  RGBForeColor(kStatusBlue);
  DrawPaneText(kStatusWindow, kLoadPane, text);
  RGBForeColor(saved);
}

// Takes one branch per call: a change in the disk stream comes first, then a change in the grab
// position, then the finished colour. A grab change seen together with a stream change stays
// uncached and is drawn by a later call.
void DrawProgressBar() {
  RGBColor saved;
  GetForeColor(&saved);
  const Rect r = StatusPaneRect(kProgressPane);
  const int32_t stream = gDiskStream.queuedPosition.load(std::memory_order_acquire);
  const int32_t grab = gOutputGrabPosition.load(std::memory_order_acquire);
  if (stream != gShown.streamPosition) {
    gShown.streamPosition = stream;
    if (stream == 0)
      EraseRect(r);
    else
      DrawProgress(ProgressWidth(stream, gDiskStream.length.load(std::memory_order_acquire), r.right - r.left),
                   kStatusBlue);
  } else if (grab != gShown.grabPosition) {
    // A position that went back belongs to a restarted grab, so the old bar is cleared; drawing
    // resumes at the next advance.
    if (grab < gShown.grabPosition)
      EraseRect(r);
    else
      DrawProgress(GrabWidth(grab), kGrabBar);
    gShown.grabPosition = grab;
    // Lets the finished colour be painted again once this new position is the last.
    gShown.grabEndDrawn = false;
  } else if (gGrabCountdown.load(std::memory_order_acquire) <= 0 && !gShown.grabEndDrawn) {
    // Repaints the same width in the finished colour, once for each resting position.
    DrawProgress(GrabWidth(grab), kGrabDoneBar);
    gShown.grabEndDrawn = true;
  }
  RGBForeColor(saved);
}
