// The processing commands, their buttons and level fields.
#include "ui/sample/SampleProcessing.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "app/fields/NumberFields.h"
#include "app/windows/WindowRegistry.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/samples/SampleBufferFlags.h"
#include "data/samples/SampleEditorState.h"
#include "data/setup/PreferenceSettings.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Text.h"
#include "platform/ui/events/MouseTracking.h"
#include "ui/sample/SampleEditorPanes.h"
#include "ui/sample/SampleEditorWindow.h"
#include "ui/sample/SampleStretches.h"
#include "ui/sample/SampleUndo.h"

namespace {

// Changes the samples of the Sample Buffer in place. A command takes the selection or the shown
// zone, cut to the buffer by InsideBuffer, saves those frames for Undo before the first write,
// rewrites them in stretches and then flags the buffer as changed. Simple per-sample changes share
// ChangeSamples, while fades and reversal do these steps themselves because they depend on a
// frame's position. The button handlers wrap the commands, and the level fields set the globals
// that the commands read on their next run.
constexpr float kDefaultDrive = 1.25f;
constexpr uint32_t kReleaseWaitTicks = 1;  // about 0.02 s

FrameRange SelectionRange() { return InsideBuffer(gSampleSelection.startFrame, gSampleSelection.lengthFrames); }

FrameRange ShownZoneRange() {
  // An unusable zone index or an empty zone slot gives 0 frames, which ChangeSamples turns away
  // before anything is saved for Undo.
  if (gShownZone < 0 || gShownZone >= gZoneCount || gZones[gShownZone] == nullptr) return FrameRange{0, 0};
  const VoiceZoneCopy& p = gZones[gShownZone]->play;
  return InsideBuffer(p.start, p.length);
}

// What every command but Silence and Remove Silence leaves: the views redrawn on their next
// refresh, the buffer marked modified.
void MarkChanged() {
  // Release order makes the finished sample writes visible to a thread that sees a flag through an
  // acquire load.
  gRedrawBufferOverview.store(1, std::memory_order_release);
  gRedrawSampleEditor.store(1, std::memory_order_release);
  gSampleBufferModified.store(1, std::memory_order_release);
}

// Saves the range for Undo, runs `change` on every sample of it, and marks the buffer changed.
template <typename Change>
void ChangeSamples(FrameRange range, Change change) {
  if (range.count <= 0) return;
  SaveSampleUndo(range.start, range.count);
  ForEachStretch(range, true, [&change](int16_t* s, int64_t, int64_t n) {
    // Frames are interleaved pairs, so n frames are 2 * n values and both channels get the same
    // change.
    for (int64_t i = 0; i < 2 * n; ++i) s[i] = change(s[i]);
  });
  MarkChanged();
}

void Saturate(FrameRange range) {
  // The formula equals 32768 * tanh(drive * x / 32767). With a drive of 1.25, a sample of 3,277
  // rises to about 4,075 while 32,767 falls to about 27,800. A drive of 0 turns everything into
  // silence.
  const float k = -2.0f * SaturationDrive() / 32767.0f;
  ChangeSamples(range, [k](int16_t x) {
    const float e = std::exp(k * static_cast<float>(x));
    return Stored16(32768.0 * (2.0 / (1.0 + static_cast<double>(e)) - 1.0));
  });
}

// Every sample times the gain of the fade at frame i of n.
void Fade(bool in) {
  const FrameRange range = SelectionRange();
  if (range.count <= 0) return;
  SaveSampleUndo(range.start, range.count);
  const int64_t n = range.count;
  ForEachStretch(range, true, [n, in](int16_t* s, int64_t first, int64_t count) {
    for (int64_t j = 0; j < count; ++j) {
      // Adding the stretch's own offset lets the curve run on across stretches instead of starting
      // again in each.
      const int64_t i = first + j;
      const float t = in ? static_cast<float>(i) / static_cast<float>(n) : static_cast<float>(n - i) / static_cast<float>(n);
      const double td = t;
      // The gain is 0 at t = 0, about 0.266 at t = 0.5 and 1 at t = 1. A fade out therefore begins
      // at full level, and a fade in ends one step short of it.
      const double g = std::pow(10.0, td) / 10.0 - (0.1 - td / 10.0);
      s[2 * j] = Stored16(s[2 * j] * g);
      s[2 * j + 1] = Stored16(s[2 * j + 1] * g);
    }
  });
  MarkChanged();
}

template <typename Command>
void RunAsButton(int16_t pane, Command command) {
  // Two inversions cancel out, so the second must follow on every path, or the button stays
  // looking pressed.
  InvertSamplePane(pane);
  command();
  WaitForButtonRelease();
  InvertSamplePane(pane);
}

void EditLevel(int16_t pane, int32_t& level, int32_t lo, int32_t hi) {
  Pane* p = PaneOf(kSampleEditorWindow, pane);
  if (p == nullptr) return;
  // Clamped before and after editing, so a stored level outside the limits is brought inside even
  // if the user changes nothing. Without the pane the level stays untouched.
  p->value = std::clamp(level, lo, hi);
  OnSampleEditorPort([&] {
    PenNormal();
    RGBForeColor(kSampleBlack);
    TextFace(0);
    EditIntPane(kSampleEditorWindow, pane, lo, hi, 1);
  });
  level = std::clamp(p->value, lo, hi);
}

}  // namespace

float SaturationDrive() {
  const float drive = gSaturationDrive;
  return std::isfinite(drive) && drive >= 0.0f ? drive : kDefaultDrive;
}

void SaturateSelection() { Saturate(SelectionRange()); }

void SaturateShownZone() { Saturate(ShownZoneRange()); }

void NormaliseSelectionToLevel() {
  const FrameRange range = SelectionRange();
  const int32_t peak = PeakOf(range);
  if (peak == 0) return;
  // A level of 50 aims at 16,380, so a peak of 8,190 gives a gain of 2. Silence has returned
  // already, which keeps the division away from zero.
  const float g = static_cast<float>(std::clamp(gNormaliseLevel, 10, 100) * 327.6 / peak);
  ChangeSamples(range, [g](int16_t x) { return Stored16(g * static_cast<float>(x)); });
}

void ClipSelection() {
  const float c = 327.68f * static_cast<float>(std::clamp(gClipLevel, 10, 100));
  // At a level of 50 the limit is 16,384: samples beyond it on either side take these two values,
  // the others pass unchanged.
  const int16_t top = Stored16(c);
  const int16_t bottom = Stored16(-c);
  ChangeSamples(SelectionRange(), [c, top, bottom](int16_t x) {
    const float v = static_cast<float>(x);
    return v > c ? top : v < -c ? bottom : x;
  });
}

void NormaliseShownZone() {
  const FrameRange range = ShownZoneRange();
  const int32_t peak = PeakOf(range);
  if (peak == 0) return;
  // The gain comes from the peak alone, without gNormaliseLevel: a peak of 16,384 is doubled.
  const float g = 32768.0f / static_cast<float>(peak);
  ChangeSamples(range, [g](int16_t x) { return Stored16(g * static_cast<float>(x)); });
}

void ReverseSelection() {
  const FrameRange range = SelectionRange();
  if (range.count <= 0) return;
  SaveSampleUndo(range.start, range.count);
  // Stretches from both ends, exchanged end for end; an odd middle frame stays.
  const int64_t half = range.count / 2;
  std::vector<int16_t> front(static_cast<size_t>(2 * std::min(half, kSampleFramesPerHold)));
  std::vector<int16_t> back(front.size());
  for (int64_t done = 0; done < half; done += kSampleFramesPerHold) {
    const int64_t n = std::min(kSampleFramesPerHold, half - done);
    const int64_t frontAt = range.start + done;
    // The back block mirrors the front one. For 11 frames from 0 that fit one pass, half is 5, the
    // front starts at 0, the back at 6, and frame 5 is not touched.
    const int64_t backAt = range.start + range.count - done - n;
    TakeSampleFrames(frontAt, n, front.data());
    TakeSampleFrames(backAt, n, back.data());
    for (int64_t i = 0; i < n / 2 + n % 2; ++i) {
      const int64_t j = n - 1 - i;
      // Each block is reversed by whole frames, so left stays left. With an odd n the middle frame
      // is swapped with itself.
      for (std::vector<int16_t>* v : {&front, &back}) {
        std::swap((*v)[static_cast<size_t>(2 * i)], (*v)[static_cast<size_t>(2 * j)]);
        std::swap((*v)[static_cast<size_t>(2 * i + 1)], (*v)[static_cast<size_t>(2 * j + 1)]);
      }
    }
    PutSampleFrames(back.data(), frontAt, n);
    PutSampleFrames(front.data(), backAt, n);
  }
  MarkChanged();
}

void FadeInSelection() { Fade(true); }

void FadeOutSelection() { Fade(false); }

void SilenceSelection() {
  // Unlike the other selection commands, this one needs the exists flag. A marked selection with
  // no frames inside the buffer is still cleared below.
  if (gSampleSelection.exists == 0) return;
  const FrameRange range = SelectionRange();
  if (range.count > 0) {
    SaveSampleUndo(range.start, range.count);
    ZeroSampleFrames(range.start, range.count);
    gSampleBufferModified.store(1, std::memory_order_release);
  }
  ClearSelectionAfterRebuild();
}

void ClearSelectionAfterRebuild() {
  gSampleSelection.exists = 0;
  gSampleSelection.startFrame = 0;
  gSampleSelection.lengthFrames = 0;
  gSampleEditorState.playLineShown = 0;
  ShowSampleBufferChanged();
}

void WaitForButtonRelease() {
  // A mouse move also ends the wait, so the loop goes round until the result is a release.
  while (WaitForMouseMoveOrRelease(kReleaseWaitTicks) != MouseWait::kReleased) {
  }
}

void NormaliseButton(int16_t pane) { RunAsButton(pane, NormaliseSelectionToLevel); }

void ClipButton(int16_t pane) { RunAsButton(pane, ClipSelection); }

void SaturateButton(int16_t pane) { RunAsButton(pane, SaturateSelection); }

void EditNormaliseLevel(int16_t pane) { EditLevel(pane, gNormaliseLevel, 10, 100); }

void EditClipLevel(int16_t pane) { EditLevel(pane, gClipLevel, 10, 100); }

// A threshold of 0 makes RemoveSilence find no quiet block, since no sample lies strictly between
// 0 and 0.
void EditSilenceThreshold(int16_t pane) { EditLevel(pane, gSilenceThreshold, 0, 100); }
