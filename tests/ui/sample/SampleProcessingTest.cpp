// The Sample Editor's processing on a fixture buffer, each command against values worked out
// in double precision from its formula: every sample of the stretch, nothing outside it, the
// flags it leaves, and Undo bringing back exactly the frames it saved; lengths of 0, silence,
// hostile drives and levels; Remove Silence against a reference that removes the same blocks;
// the buttons held pressed and the level fields' ranges.
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "app/menus/EditCommands.h"
#include "platform/Clock.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/samples/SampleBufferFlags.h"
#include "data/setup/PreferenceSettings.h"
#include "data/setup/SetupChanged.h"
#include "engine/memory/AudioMemory.h"
#include "tests/ui/sample/SampleScratchFixture.h"
#include "ui/sample/SampleProcessing.h"
#include "ui/sample/SampleRemoveSilence.h"

namespace {

using Frames = std::vector<int16_t>;

// Runs the sample commands on a buffer with known contents and compares the result with expected
// values computed here. A typical case fills the buffer, sets a level global, marks a stretch
// through gSampleSelection, keeps a copy, runs the command, compares frames and calls UndoCommand
// to get the copy back. The levels, selection, undo record and flags are globals that the commands
// share, so cases set or reset the ones they depend on before the call. Simple formulas are
// checked sample by sample, while Remove Silence is compared with a slow second implementation.
class SampleProcessingTest : public SampleScratchTest {
 protected:
  // The base set-up comes first because the fill writes through gSampleBuffer for gSampleFrames
  // frames.
  void SetUp() override {
    SampleScratchTest::SetUp();
    FillFixture();
    gNormaliseLevel = gClipLevel = 100;
    gSilenceThreshold = 3;
    gSaturationDrive = 1.25f;
  }
  // The levels are globals that outlive the fixture, so they go back to the values SetUp gives
  // them before the base class tears down.
  void TearDown() override {
    gNormaliseLevel = gClipLevel = 100;
    gSilenceThreshold = 3;
    gSaturationDrive = 1.25f;
    SampleScratchTest::TearDown();
  }
  // Every frame a different pair; the values swing over the whole 16-bit range.
  static void FillFixture() {
    // 7919 is odd, so f * 7919 modulo 65536 does not repeat within 65,536 frames and no two left
    // samples here are equal. A frame that lands in the wrong place therefore shows. The right
    // samples run from 16000 down to -15999.
    for (int32_t f = 0; f < gSampleFrames; ++f) {
      gSampleBuffer[2 * f] = static_cast<int16_t>((f * 7919) % 65536 - 32768);
      gSampleBuffer[2 * f + 1] = static_cast<int16_t>(16000 - (f * 211) % 32000);
    }
  }
  // Returns a copy, so a snapshot taken before a command stays as it was while the command
  // rewrites the buffer in place.
  static Frames Buffer() { return Frames(gSampleBuffer, gSampleBuffer + 2 * gSampleFrames); }
  // The mark can be left off through `exists`: the level, saturation and fade commands work from
  // start and length alone, while Silence and Remove Silence do nothing without it.
  static void Select(int32_t start, int32_t length, int32_t exists = 1) {
    gSampleSelection = SampleSelection{exists, {}, start, length};
  }
  // Zeroes the flags just before a command, so that a 1 found afterwards was set by that command
  // and not by the fill or an earlier case.
  static void ClearFlags() {
    gRedrawSampleEditor.store(0);
    gRedrawBufferOverview.store(0);
    gSampleBufferModified.store(0);
    gSetupChanged = 0;
  }
};

// The formulas in double precision; `i` is the frame's index in the stretch of `n`.
using Reference = std::function<double(double x, int64_t i, int64_t n)>;

// Takes the largest magnitude over both channels, so one gain serves left and right. Working in
// double lets -32768 count as 32768, which int16_t cannot hold. A stretch of no frames gives 0,
// which a caller must not divide by.
double Peak(const Frames& b, int32_t start, int32_t length) {
  double peak = 0;
  for (int32_t f = start; f < start + length; ++f) peak = std::max({peak, std::fabs(b[2 * f]), std::fabs(b[2 * f + 1])});
  return peak;
}

TEST_F(SampleProcessingTest, EveryCommandMatchesItsFormulaAndUndoBringsTheFramesBack) {
  // `reference` is a factory: it receives the frames as they were before the command and returns
  // the per-sample formula. Normalise needs this because its gain depends on the peak of the
  // untouched stretch.
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::function<void()> command;
    int32_t start, length;
    std::function<Reference(const Frames&)> reference;
    int tolerance;  // single-precision steps of the formulas against double precision
  };
  // Positive samples can reach 32768 when tanh rounds to 1, hence the cap at 32767. The negative
  // end stops at -32768, which fits, so it needs no cap.
  auto saturate = [](double drive) {
    return [drive](const Frames&) -> Reference {
      return [drive](double x, int64_t, int64_t) { return std::min(32767.0, std::trunc(32768.0 * std::tanh(drive * x / 32767.0))); };
    };
  };
  // Normalise aims the peak at level x 327.6, so 100 percent gives 32,760 and 37 percent gives
  // 12,121.2. Clip at 10 percent limits to 3,276 either way. Clip gets a tolerance of 0, the
  // others one step.
  const Case cases[] = {
      {"normalise at 100 percent", [] { gNormaliseLevel = 100; }, NormaliseSelectionToLevel, 1000, 300,
       [](const Frames& b) -> Reference { const double g = 32760.0 / Peak(b, 1000, 300); return [g](double x, int64_t, int64_t) { return std::trunc(g * x); }; }, 1},
      {"normalise at 37 percent", [] { gNormaliseLevel = 37; }, NormaliseSelectionToLevel, 2000, 77,
       [](const Frames& b) -> Reference { const double g = 37 * 327.6 / Peak(b, 2000, 77); return [g](double x, int64_t, int64_t) { return std::trunc(g * x); }; }, 1},
      {"clip at 100 percent", [] { gClipLevel = 100; }, ClipSelection, 3000, 400,
       [](const Frames&) -> Reference { return [](double x, int64_t, int64_t) { return x; }; }, 0},
      {"clip at 10 percent", [] { gClipLevel = 10; }, ClipSelection, 3000, 400,
       [](const Frames&) -> Reference { return [](double x, int64_t, int64_t) { return std::clamp(x, -3276.0, 3276.0); }; }, 0},
      {"saturate at a drive of 0.5", [] { gSaturationDrive = 0.5f; }, SaturateSelection, 500, 333, saturate(0.5), 1},
      {"saturate at a drive of 2", [] { gSaturationDrive = 2.0f; }, SaturateSelection, 500, 333, saturate(2.0), 1},
      {"saturate with a huge drive", [] { gSaturationDrive = 1e30f; }, SaturateSelection, 500, 333, saturate(1e30), 1},
      {"saturate with a NaN drive, the default 1.25", [] { gSaturationDrive = std::numeric_limits<float>::quiet_NaN(); },
       SaturateSelection, 500, 333, saturate(1.25), 1},
      {"fade in", [] {}, FadeInSelection, 4000, 1000,
       [](const Frames&) -> Reference {
         // The gain is 10^t / 10 less a straight line that takes away the 0.1 the curve starts at,
         // so t = 0 gives exactly 0. Halfway, at i = 500 of 1000, it is 0.316 - 0.05 = 0.266. The
         // last frame has t = 0.999 and stays just short of full level.
         return [](double x, int64_t i, int64_t n) { const double t = double(i) / double(n); return std::trunc(x * (std::pow(10.0, t) / 10.0 - (0.1 - t / 10.0))); };
       }, 1},
      {"fade out", [] {}, FadeOutSelection, 4000, 1000,
       [](const Frames&) -> Reference {
         // The same curve with t counted from the end: frame 0 has t = 1 and keeps its value. The
         // last frame has t = 1 / n, not 0, so its gain is about 0.0003 for 1000 frames.
         return [](double x, int64_t i, int64_t n) { const double t = double(n - i) / double(n); return std::trunc(x * (std::pow(10.0, t) / 10.0 - (0.1 - t / 10.0))); };
       }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillFixture();
    c.prepare();
    Select(c.start, c.length, 0);  // the flag is not looked at
    const Frames before = Buffer();
    // Must be built before the command runs, since the peak it may depend on is overwritten by the
    // command.
    const Reference ref = c.reference(before);
    ClearFlags();
    c.command();
    const Frames after = Buffer();
    int mismatches = 0;
    for (int32_t f = 0; f < gSampleFrames; ++f) {
      for (int ch = 0; ch < 2; ++ch) {
        const size_t at = static_cast<size_t>(2 * f + ch);
        const bool inside = f >= c.start && f < c.start + c.length;
        const double want = inside ? ref(before[at], f - c.start, c.length) : before[at];
        // Frames outside the stretch must match exactly. The counter moves only on a mismatch, so
        // a broken command prints its first five bad samples and not thousands.
        if (std::fabs(after[at] - want) > (inside ? c.tolerance : 0) && mismatches++ < 5)
          ADD_FAILURE() << "frame " << f << " channel " << ch << ": " << after[at] << ", wants " << want;
      }
    }
    EXPECT_EQ(gRedrawSampleEditor.load(), 1);
    EXPECT_EQ(gRedrawBufferOverview.load(), 1);
    EXPECT_EQ(gSampleBufferModified.load(), 1);
    EXPECT_EQ(gSampleSelection.lengthFrames, c.length) << "the selection stays";
    // The undo record covers just the stretch, which is why UndoCommand below can restore the
    // buffer without a full save.
    EXPECT_EQ(gSampleUndo.start, c.start);
    EXPECT_EQ(gSampleUndo.count, c.length);
    UndoCommand();
    EXPECT_EQ(Buffer(), before) << "Undo brings back exactly the saved frames";
  }
}

TEST_F(SampleProcessingTest, TheStatedEdgeValues) {
  auto frame = [](int32_t f, int16_t left, int16_t right) {
    gSampleBuffer[2 * f] = left;
    gSampleBuffer[2 * f + 1] = right;
  };
  // A peak of 16,380 lands on 32,760 at 100 percent, on 16,380 at 50.
  for (int32_t level : {100, 50}) {
    // Written afresh in both rounds because the first one doubles it: 32,760 / 16,380 = 2 takes
    // -8190 to -16380. At 50 percent the gain is 1 and the frame keeps its values.
    frame(10, 16380, -8190);
    frame(11, 100, 0);
    Select(10, 2);
    gNormaliseLevel = level;
    NormaliseSelectionToLevel();
    EXPECT_EQ(gSampleBuffer[20], level == 100 ? 32760 : 16380);
    EXPECT_EQ(gSampleBuffer[21], level == 100 ? -16380 : -8190);
  }
  // The shown zone's largest sample +20,000: 32,768 would wrap, 32,767 is stored.
  ZoneRecord zone{};
  zone.play.start = 30;
  zone.play.length = 3;
  gZones[0] = &zone;
  gZoneCount = 1;
  gShownZone = 0;
  frame(30, 20000, -20000);
  frame(31, 10000, 0);
  frame(32, -15000, 5);
  NormaliseShownZone();
  // The zone command scales to 32,768 where the selection command aims at 32,760. The gain is
  // 32768 / 20000 = 1.6384: +20000 is held at 32767, -20000 reaches -32768, 10000 becomes 16384
  // and -15000 becomes -24576.
  EXPECT_EQ(gSampleBuffer[60], 32767);
  EXPECT_EQ(gSampleBuffer[61], -32768);
  EXPECT_EQ(gSampleBuffer[62], 16384);
  EXPECT_EQ(gSampleBuffer[64], static_cast<int16_t>(std::trunc(-15000 * 32768.0 / 20000)));
  // A region past the buffer's end is cut to the buffer.
  zone.play.start = gSampleFrames - 2;
  // Only two frames remain from this start, so the undo count of 2 below shows the length was cut
  // before anything was saved.
  zone.play.length = 1000000;
  frame(gSampleFrames - 1, 1000, -1000);
  frame(gSampleFrames - 2, 0, 500);
  NormaliseShownZone();
  EXPECT_EQ(gSampleBuffer[2 * gSampleFrames - 2], 32767);
  EXPECT_EQ(gSampleUndo.count, 2);
  // Full-scale samples saturate inside the range at every drive.
  for (float drive : {0.5f, 1.25f, 2.0f, 1e9f}) {
    frame(40, 32767, -32768);
    Select(40, 1);
    gSaturationDrive = drive;
    SaturateSelection();
    // The sign is what matters: 32768 stored in 16 bits would wrap to a negative left sample.
    EXPECT_GT(gSampleBuffer[80], 0) << drive;
    EXPECT_LT(gSampleBuffer[81], 0) << drive;
  }
  // Fade In over 10 frames: frame 0 times 0, frame 9 times about 0.784; Fade Out frame 0 times 1.
  for (int32_t f = 50; f < 60; ++f) frame(f, 10000, -10000);
  Select(50, 10);
  FadeInSelection();
  EXPECT_EQ(gSampleBuffer[100], 0);
  // Frame 9 of 10 has t = 0.9: 0.79433 - 0.01 = 0.78433, and 10000 times that truncates to 7843.
  EXPECT_EQ(gSampleBuffer[2 * 59], 7843);
  FadeOutSelection();
  // This fade works on what Fade In left, -7843 at the last frame. There t = 0.1, the gain is
  // 0.12589 - 0.09 = 0.03589, and the result is -281.
  EXPECT_EQ(gSampleBuffer[2 * 59 + 1], static_cast<int16_t>(std::trunc(-7843 * (std::pow(10.0, 0.1) / 10.0 - 0.09))));
  for (int32_t f = 50; f < 60; ++f) frame(f, 10000, -10000);
  FadeOutSelection();
  EXPECT_EQ(gSampleBuffer[100], 10000);
}

TEST_F(SampleProcessingTest, ReverseExchangesFramesEndForEndAcrossStretches) {
  // An odd length has a middle frame that stays in place, an even one has none, and 40001 covers
  // most of the buffer.
  for (int32_t length : {5, 6, 40001}) {
    SCOPED_TRACE(length);
    FillFixture();
    const Frames before = Buffer();
    Select(100, length);
    ReverseSelection();
    for (int32_t i = 0; i < length; ++i) {
      // The first frame takes the last: with length 5, frame 100 comes from 104 and frame 102 from
      // itself. Left and right travel together and are not exchanged.
      const int32_t from = 100 + length - 1 - i;
      ASSERT_EQ(gSampleBuffer[2 * (100 + i)], before[static_cast<size_t>(2 * from)]) << i;
      ASSERT_EQ(gSampleBuffer[2 * (100 + i) + 1], before[static_cast<size_t>(2 * from + 1)]) << i;
    }
    EXPECT_EQ(gSampleBuffer[2 * 99], before[2 * 99]);
    EXPECT_EQ(gSampleBuffer[2 * (100 + length)], before[static_cast<size_t>(2 * (100 + length))]);
    UndoCommand();
    EXPECT_EQ(Buffer(), before);
  }
}

TEST_F(SampleProcessingTest, NothingChangesForNoFramesSilenceOrASelectionOutsideTheBuffer) {
  const struct {
    const char* what;
    int32_t start, length;
    bool silent;
  } cases[] = {
      {"a length of 0", 100, 0, false},
      {"a negative length", 100, -50, false},
      {"a selection past the buffer's end", 50000, 100, false},
      {"a selection of silence", 200, 100, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FillFixture();
    if (c.silent)
      for (int32_t f = c.start; f < c.start + c.length; ++f) gSampleBuffer[2 * f] = gSampleBuffer[2 * f + 1] = 0;
    const Frames before = Buffer();
    for (void (*command)() : {NormaliseSelectionToLevel, ClipSelection, SaturateSelection, ReverseSelection, FadeInSelection,
                              FadeOutSelection}) {
      // The record is emptied for every command, so a count of 0 afterwards proves that this one
      // saved nothing.
      gSampleUndo = SampleUndoRecord{};
      Select(c.start, c.length);
      // A low clip level and a drive of 0 alter samples strongly, so a command that wrongly
      // touched frames would be noticed.
      gClipLevel = 10;
      gSaturationDrive = 0.0f;  // silences what it touches
      if (command == SaturateSelection && c.silent) continue;
      command();
      // The silent stretch is a valid selection, so its undo count is left unchecked and only the
      // samples are judged. For Normalise its peak is 0, which must not turn into a division by
      // zero.
      if (!c.silent) {
        EXPECT_EQ(gSampleUndo.count, 0) << "the undo file receives no frames";
      }
    }
    if (!c.silent) {
      EXPECT_EQ(Buffer(), before);
    } else {
      // Normalise leaves silence silent; nothing outside the selection moved.
      for (int32_t f = c.start; f < c.start + c.length; ++f) EXPECT_EQ(gSampleBuffer[2 * f], 0);
      EXPECT_EQ(gSampleBuffer[2 * (c.start - 1)], before[static_cast<size_t>(2 * (c.start - 1))]);
    }
  }
}

TEST_F(SampleProcessingTest, SilenceActsOnlyOnAMarkedSelectionAndClearsIt) {
  const Frames before = Buffer();
  Select(300, 200, 0);
  SilenceSelection();
  EXPECT_EQ(Buffer(), before) << "no selection marked";
  Select(300, 200, 1);
  ClearFlags();
  // ClearCommand goes through the Edit menu's code, which needs the Sample Editor in front to
  // reach the sample selection.
  ShowWindowInFront(kSampleEditorWindow);
  ClearCommand();  // Edit item 6 with the Sample Editor in front
  for (int32_t f = 300; f < 500; ++f) ASSERT_EQ(gSampleBuffer[2 * f] | gSampleBuffer[2 * f + 1], 0) << f;
  EXPECT_EQ(gSampleBuffer[2 * 500], before[2 * 500]);
  EXPECT_EQ(gSampleSelection.exists, 0);
  EXPECT_EQ(gSampleSelection.startFrame, 0);
  EXPECT_EQ(gSampleSelection.lengthFrames, 0);
  EXPECT_EQ(gSetupChanged, 1);
  EXPECT_EQ(gSampleEditorState.playLineShown, 0);
  UndoCommand();
  EXPECT_EQ(Buffer(), before);
}

// The removal done the plain way on a copy: frame by frame, the same blocks judged and taken
// out, each seam crossfaded in double precision.
Frames RemovedByReference(Frames b, int64_t s, int64_t e, int32_t threshold, int stopAfter) {
  const int64_t frames = static_cast<int64_t>(b.size() / 2);
  // The limit for a quiet sample, in integer arithmetic: 3 percent gives 12288 / 100 = 122 and 100
  // percent gives 4096. At 0 no magnitude is below it, so nothing is removed.
  const int32_t h = threshold * 4096 / 100;
  // Blends the old frames in `aside` into those just moved to `at`. Frame 0 is all old, frame 63
  // all moved. The loop stops early when fewer than 64 frames were moved or the buffer ends.
  auto fade = [&b, frames](const Frames& aside, int64_t at, int64_t count) {
    for (int64_t i = 0; i < std::min<int64_t>({count, 64, frames - at}); ++i)
      for (int ch = 0; ch < 2; ++ch) {
        const double t = i / 63.0;
        int16_t& v = b[static_cast<size_t>(2 * (at + i) + ch)];
        v = static_cast<int16_t>(std::trunc((1 - t) * aside[static_cast<size_t>(2 * i + ch)] + t * v));
      }
  };
  // Copies the frames at a seam before the move overwrites them. Places past the buffer's end stay
  // 0.
  auto aside64 = [&b, frames](int64_t at) {
    Frames a(128, 0);
    for (int64_t i = 0; i < std::min<int64_t>(64, frames - at); ++i)
      for (int ch = 0; ch < 2; ++ch) a[static_cast<size_t>(2 * i + ch)] = b[static_cast<size_t>(2 * (at + i) + ch)];
    return a;
  };
  // `s` is the selection's start and `e` its length, not its end. `p` is the place in the
  // shrinking buffer, while `o` counts through the original length.
  int64_t p = s, removed = 0;
  int removals = 0;
  for (int64_t o = 0; o < e && p < frames; o += 1024) {
    int quiet = 0;
    // Only left samples are judged. The last block can run past the selection, so the count is
    // bounded by the buffer and not by the selection.
    for (int64_t f = p; f < std::min(p + 1024, frames); ++f) quiet += std::abs(b[static_cast<size_t>(2 * f)]) < h ? 1 : 0;
    // A block goes when more than 256 of its 1024 left samples are quiet. After a removal `p`
    // stays put, because the next block has moved down to it.
    if (quiet <= 256) {
      p += 1024;
      continue;
    }
    const Frames aside = aside64(p);
    // What is left of the selection after this block. It is 0 for the last block, whose gap is
    // closed by the join below.
    const int64_t rest = std::max<int64_t>(e - o - 1024, 0);
    for (int64_t f = 0; f < rest; ++f)
      for (int ch = 0; ch < 2; ++ch) b[static_cast<size_t>(2 * (p + f) + ch)] = b[static_cast<size_t>(2 * (p + 1024 + f) + ch)];
    fade(aside, p, rest);
    // The last block counts only with its part inside the selection: for a length of 5000 that is
    // 5000 - 4096 = 904.
    removed += std::min<int64_t>(1024, e - o);
    // The count is at least 1 here, so a stopAfter of 0 never matches and the walk runs to its
    // end.
    if (++removals == stopAfter) break;
  }
  // `join` is where the shortened selection now ends. The frames after the selection move down to
  // it, and the copy keeps its size, so the buffer's last frames hold what they held before.
  const int64_t join = s + e - removed, after = frames - s - e;
  if (removed > 0 && after > 0) {
    const Frames aside = aside64(join);
    for (int64_t f = 0; f < after; ++f)
      for (int ch = 0; ch < 2; ++ch) b[static_cast<size_t>(2 * (join + f) + ch)] = b[static_cast<size_t>(2 * (s + e + f) + ch)];
    fade(aside, join, after);
  }
  return b;
}

TEST_F(SampleProcessingTest, RemoveSilenceTakesOutTheQuietBlocksAsTheReferenceDoes) {
  const int32_t frames = gSampleFrames;
  // Loud blocks, and quiet ones (left samples of 0..99, so quiet at 3 percent, h = 122).
  auto fill = [frames] {
    for (int32_t f = 0; f < frames; ++f) {
      // Every third block of 1024 is quiet, counted from the buffer's start, so the walk's blocks
      // straddle the borders. From frame 500 the first block holds 524 loud and 500 quiet frames
      // and is removed.
      const bool quiet = (f / 1024) % 3 == 1;
      gSampleBuffer[2 * f] = static_cast<int16_t>(quiet ? f % 100 : 3000 + f % 5000);
      gSampleBuffer[2 * f + 1] = static_cast<int16_t>(-(f % 7000));
    }
  };
  const struct {
    const char* what;
    int32_t start, length, threshold;
  } cases[] = {
      {"a typical threshold", 500, 20000, 3},
      {"threshold 0 removes nothing", 500, 20000, 0},
      {"a selection shorter than one block", 1100, 300, 3},
      {"the last block overhangs the selection", 1000, 5000, 3},
      {"a selection up to the buffer's end, nothing after it to join", 41160, frames - 41160, 3},
      {"threshold 100", 0, frames, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fill();
    const Frames before = Buffer();
    gSilenceThreshold = c.threshold;
    Select(c.start, c.length);
    ClearFlags();
    RemoveSilence(8);
    EXPECT_EQ(Buffer(), RemovedByReference(before, c.start, c.length, c.threshold, 0));
    // Guards against a command and a reference that agree by both doing nothing: the buffer must
    // change except at threshold 0.
    EXPECT_EQ(Buffer() == before, c.threshold == 0);
    // The selection is cleared and the whole buffer saved even when threshold 0 removes nothing.
    EXPECT_EQ(gSampleSelection.exists, 0);
    EXPECT_EQ(gSetupChanged, 1);
    EXPECT_EQ(gSampleUndo.start, 0);
    EXPECT_EQ(gSampleUndo.count, frames) << "the whole buffer saved";
    UndoCommand();
    EXPECT_EQ(Buffer(), before);
  }
  // A press during the walk stops it after the removal it is in: the unexamined rest of the
  // selection stays and the rest of the buffer follows it.
  fill();
  const Frames full = Buffer();
  gSilenceThreshold = 3;
  Select(500, 20000);
  const Rect button = PaneRect(8);
  QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, Q(Global(button.left + 3, button.top + 3)));
  ScriptAt(2, [button] { QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, Q(Global(button.left + 3, button.top + 3))); });
  StartScript();
  Pump();  // the press reaches pane 8's handler, which finds the button down after its first removal
  EXPECT_EQ(UnrunScriptSteps(), 0);
  EXPECT_EQ(Buffer(), RemovedByReference(full, 500, 20000, 3, 1));
  // Shows that a full walk would have given another result, so the match above really comes from
  // stopping early.
  EXPECT_NE(Buffer(), RemovedByReference(full, 500, 20000, 3, 0));
  // Not marked: nothing.
  fill();
  const Frames before = Buffer();
  Select(500, 20000, 0);
  RemoveSilence(8);
  EXPECT_EQ(Buffer(), before);
}

TEST_F(SampleProcessingTest, AButtonStaysPressedUntilReleasedAndTheLevelFieldsKeepTheirRanges) {
  // Normalise pressed in the window: inverted while the button is down, at rest after.
  Select(1000, 500);
  const Rect r = PaneRect(4);
  const int h = r.left + 3, v = r.top + 3;
  const QRgb rest = Pixel(h, v);
  QRgb whileDown = rest;
  QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, Q(Global(h, v)));
  // Runs inside Pump, between the press and the release. It writes to a local by reference, which
  // holds because Pump returns before the local goes away.
  ScriptAt(2, [&whileDown, h, v] { whileDown = Pixel(h, v); });
  ScriptAt(3, [h, v] { QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, Q(Global(h, v))); });
  StartScript();
  Pump();
  EXPECT_EQ(UnrunScriptSteps(), 0);
  // Pixel drops the top byte, so the complement has to be masked the same way to compare equal.
  EXPECT_EQ(whileDown, ~rest & 0xFFFFFFu);
  EXPECT_EQ(Pixel(h, v), rest);
  EXPECT_EQ(gSampleUndo.count, 500) << "the command ran";
  // Typed levels outside a field's range end at its limits.
  const struct {
    int16_t pane;
    const char* typed;
    int32_t* level;
    // 150 and 101 fall back to the upper limit of 100, and 5 rises to the Clip field's lower limit
    // of 10.
    int32_t want;
  } fields[] = {{5, "150", &gNormaliseLevel, 100}, {7, "5", &gClipLevel, 10}, {9, "101", &gSilenceThreshold, 100}};
  for (const auto& f : fields) {
    SCOPED_TRACE(f.typed);
    const Rect field = PaneRect(f.pane);
    const Point at = Global((field.left + field.right) / 2, (field.top + field.bottom) / 2);
    const std::string text = f.typed;
    QTest::mousePress(DesktopHandle(), Qt::LeftButton, {}, Q(at));
    ScriptAt(1, [at] { QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, Q(at)); });
    ScriptAt(3 * GetDblTime() / 4, [text] {
      for (char c : text) QTest::keyClick(DesktopHandle(), c);
      QTest::keyClick(DesktopHandle(), Qt::Key_Return);
    });
    StartScript();
    Pump();
    // Confirms that the typing and Return were played, so the level checked next comes from the
    // typed text.
    EXPECT_EQ(UnrunScriptSteps(), 0);
    EXPECT_EQ(*f.level, f.want);
  }
}

}  // namespace
