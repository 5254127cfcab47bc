// The region fields' conversions and limits, worked out by hand and by independent formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/records/ZoneDefaults.h"
#include "data/records/ZoneRegion.h"
#include "platform/ui/events/Events.h"
#include "ui/editors/PositionDisplay.h"
#include "ui/editors/ZoneRegionLimits.h"

namespace {

// Checks the arithmetic between frames, milliseconds and units of 1024 frames, and the limits
// built on it. The conversion tests compare integer results with floating-point truncation and
// with values shown in the display. The limit tests write a region into a zone record and then ask
// what one field may become under a given type, display and set of modifiers. The clamp test runs
// the other way: it bounds a requested region first and then checks the fields that
// WriteZoneRegion derives from it.
TEST(ZoneRegionConversions, IntegerFormulasAgreeWithTruncationThrough44Point1) {
  const int32_t largest = MillisecondsOfFrames(std::numeric_limits<int32_t>::max());
  int32_t wrong = 0;
  // Stopping after five mismatches keeps a broken formula from running through all 48,695,774
  // milliseconds that fit in 32-bit frames.
  for (int32_t ms = 0; ms <= largest && wrong < 5; ++ms) {
    const int32_t frames = FramesOfMilliseconds(ms);
    if (frames != static_cast<int32_t>(std::trunc(static_cast<double>(ms) * 44.1))) ++wrong;
    if (MillisecondsOfFrames(frames) != static_cast<int32_t>(std::trunc(static_cast<double>(frames) / 44.1))) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(MillisecondsOfFrames(220500), 5000);
  EXPECT_EQ(FramesOfMilliseconds(5000), 220500);  // 215 units + 340
  // 440 / 44.1 is 9.98, which truncates to 9; 441 is the first frame count that reaches 10 ms.
  EXPECT_EQ(MillisecondsOfFrames(440), 9);
  EXPECT_EQ(MillisecondsOfFrames(441), 10);
}

TEST(ZoneRegionConversions, FramesShownInBothDisplaysComeBack) {
  for (int32_t frames : {0, 1, 43, 44, 1023, 1024, 220500, 2646000 - 1}) {
    // The caller splits the frames, so 220500 goes in as 215 units and a remainder of 340.
    const PositionShown units = ShowPosition(frames / 1024, frames % 1024, true);
    EXPECT_EQ(units.value * 1024 + frames % 1024, frames);
    EXPECT_EQ(units.face, frames % 1024 != 0 ? kUnitsWithRemainderFace : kUnitsFace);
    const int32_t ms = ShowPosition(frames / 1024, frames % 1024, false).value;
    // Both ways truncate: the frames of the shown milliseconds lie less than 44.1 below.
    EXPECT_LE(FramesOfMilliseconds(ms), frames);
    // The widest gap is 44 frames, reached by the entry 44: it shows as 0 ms, which converts back
    // to frame 0, and 0 + 45 still exceeds 44.
    EXPECT_GT(FramesOfMilliseconds(ms) + 45, frames);
    // Truncating twice can lose one millisecond. 1024 frames show as 23 ms, 23 ms gives 1014
    // frames, and those give 22 ms.
    const int32_t back = MillisecondsOfFrames(FramesOfMilliseconds(ms));
    EXPECT_TRUE(back == ms || back == ms - 1) << ms;
  }
}

TEST(ZoneRegionLimits, FieldByHandlerDisplayTypeAndModifiers) {
  constexpr int32_t kBuffer = 441000;  // 10 s, 430 units + 680
  // Expected limits follow from the buffer space that the other field leaves free. For the start
  // that is 441000 - 10240 = 430760 frames, hence 9767 ms or 420 units. The length in units
  // ignores the start's remainder: (441000 - 20480) / 1024 is 410.
  struct Case {
    const char* what;
    RegionField field;
    int32_t type;
    bool inUnits;
    // Option selects the play position only when held alone, and not for the range. With Shift
    // added the Shift meaning wins, and with Command added the field behaves as if no key were
    // held.
    uint16_t modifiers;
    RegionFieldLimits expected;
  };
  // start 20 units + 100 (20580), length 10 units + 0 (10240).
  const Case cases[] = {
      {"start ms", RegionField::Start, kZonePlay, false, 0, {RegionEdit::Milliseconds, 0, (kBuffer - 10240) * 10 / 441, 100}},
      {"start ms Shift", RegionField::Start, kZonePlay, false, kShiftKey, {RegionEdit::Milliseconds, 0, 9767, 1}},
      {"start units", RegionField::Start, kZonePlay, true, 0, {RegionEdit::Units, 0, (kBuffer - 10240) / 1024, 1}},
      {"start remainder", RegionField::Start, kZoneRec, true, kShiftKey, {RegionEdit::Remainder, 0, 1023, 1}},
      {"start Option", RegionField::Start, kZonePlay, false, kOptionKey, {RegionEdit::PlayPosition, 0, 0, 0}},
      {"Option before Shift", RegionField::Start, kZonePlay, true, kOptionKey, {RegionEdit::PlayPosition, 0, 0, 0}},
      {"Option and Shift is Shift", RegionField::Start, kZonePlay, true, kOptionKey | kShiftKey, {RegionEdit::Remainder, 0, 1023, 1}},
      {"Option and Command is plain", RegionField::Length, kZonePlay, false, kOptionKey | kCommandKey, {RegionEdit::Milliseconds, 1, (kBuffer - 20580) * 10 / 441, 100}},
      {"length ms", RegionField::Length, kZonePlay, false, 0, {RegionEdit::Milliseconds, 1, 9533, 100}},
      {"Rec. length ms", RegionField::Length, kZoneRec, false, 0, {RegionEdit::Milliseconds, 23, 9533, 100}},
      {"length units", RegionField::Length, kZonePlay, true, 0, {RegionEdit::Units, 1, (kBuffer - 20 * 1024) / 1024, 1}},
      {"length Option", RegionField::Length, kZoneDynL, true, kOptionKey, {RegionEdit::PlayPosition, 0, 0, 0}},
      {"range ms", RegionField::Range, kZonePlay, false, 0, {RegionEdit::Milliseconds, 0, 10000, 100}},
      {"range units", RegionField::Range, kZoneDynL, true, 0, {RegionEdit::Units, 0, 430, 1}},
      {"range Option is plain", RegionField::Range, kZonePlay, true, kOptionKey, {RegionEdit::Units, 0, 430, 1}},
      {"range remainder", RegionField::Range, kZonePlay, true, kShiftKey, {RegionEdit::Remainder, 0, 1023, 1}},
  };
  for (const Case& c : cases) {
    // A fresh record per case keeps one case's type and region out of the next.
    ZoneRecord zone{};
    zone.play.type = c.type;
    WriteZoneRegion(zone, {20580, 10240});
    const RegionFieldLimits got = RegionFieldFor(c.field, zone, c.inUnits, c.modifiers, kBuffer);
    EXPECT_EQ(got.edit, c.expected.edit) << c.what;
    EXPECT_EQ(got.min, c.expected.min) << c.what;
    EXPECT_EQ(got.max, c.expected.max) << c.what;
    EXPECT_EQ(got.step, c.expected.step) << c.what;
  }
  ZoneRecord rest{};
  WriteZoneRegion(rest, {0, 1500});  // 1 unit + 476: the units may go down to 0
  EXPECT_EQ(RegionFieldFor(RegionField::Length, rest, true, 0, kBuffer).min, 0);
  rest.play.type = kZoneRec;
  // For a Rec. zone the remainder of 476 does not lower the minimum: one whole unit stays
  // required, matching its 23 ms minimum in the other display.
  EXPECT_EQ(RegionFieldFor(RegionField::Length, rest, true, 0, kBuffer).min, 1);
  WriteZoneRegion(rest, {0, kBuffer});  // the whole buffer: the start cannot move
  EXPECT_EQ(RegionFieldFor(RegionField::Start, rest, false, 0, kBuffer).max, 0);
}

TEST(ZoneRegionLimits, ThePlayPositionInsideTheStartUnitBeyondItAndPastTheEnd) {
  ZoneRecord zone{};
  // Both remainders are nonzero on purpose, so the expected whole units show that 7 and 9 are
  // dropped.
  WriteZoneRegion(zone, {5 * 1024 + 7, 3 * 1024 + 9});
  struct Case {
    int32_t position;
    int32_t start;
    int32_t length;
  };
  const Case cases[] = {
      {5 * 1024 + 600, 5 * 1024, 3 * 1024},  // inside the start unit: the length keeps its units
      {9 * 1024 + 1, 9 * 1024, 4 * 1024},
      {-30, 0, 3 * 1024},
  };
  // Length counts from the start's unit: position 9217 lies in unit 9, and 9 - 5 gives 4 units. At
  // or before unit 5 that difference would not be positive, and the zone's own 3 units are kept.
  for (const Case& c : cases) {
    EXPECT_EQ(StartAtPlayPosition(c.position), c.start) << c.position;
    EXPECT_EQ(LengthToPlayPosition(zone, c.position), c.length) << c.position;
  }
}

TEST(ZoneRegionClamp, RegionsAtTheBufferEndStayInsideIt) {
  constexpr int32_t kBuffer = 10 * 1024 + 300;
  struct Case {
    int64_t start;
    int64_t length;
    ZoneRegionFrames kept;
  };
  // The start is bounded to 0..10539 and the length to at least one frame and at most what is
  // left. A start of 10240 leaves 300 of the requested 1024 frames, while -5 moves to 0 without
  // shortening the 20.
  const Case cases[] = {
      {0, kBuffer, {0, kBuffer}},
      {10 * 1024, 1024, {10 * 1024, 300}},      // a whole unit past the end
      {11 * 1024, 2 * 1024, {kBuffer - 1, 1}},  // an Option start past the end
      {5000, 0, {5000, 1}},
      {-5, 20, {0, 20}},
      {kBuffer + 1023, 1023, {kBuffer - 1, 1}},  // a remainder past the end
  };
  for (const Case& c : cases) {
    const ZoneRegionFrames got = KeepRegionInBuffer(c.start, c.length, kBuffer);
    EXPECT_EQ(got.start, c.kept.start) << c.start << " " << c.length;
    EXPECT_EQ(got.length, c.kept.length) << c.start << " " << c.length;
    ZoneRecord zone{};
    WriteZoneRegion(zone, got);
    // The end is exclusive: start 10240 with length 300 gives 10540, the buffer size itself.
    EXPECT_EQ(zone.play.end, got.start + got.length);
    EXPECT_LE(zone.play.end, kBuffer);
    EXPECT_EQ(zone.startUnits * 1024 + zone.startRemainder, got.start);
    EXPECT_EQ(zone.lengthUnits * 1024 + zone.lengthRemainder, got.length);
    EXPECT_EQ(zone.play.startCopy, got.start);
    EXPECT_EQ(zone.play.absoluteStart, got.start);
    EXPECT_EQ(zone.play.baseLength, got.length);
  }
  // An empty buffer is the exception to the one-frame minimum.
  EXPECT_EQ(KeepRegionInBuffer(5, 5, 0).length, 0);
  ZoneRecord zone{};
  // A request of 15540 frames is cut to 10540 before it is split into units and remainder.
  WriteZoneRange(zone, int64_t{kBuffer} + 5000, kBuffer);
  EXPECT_EQ(zone.play.range, kBuffer);
  EXPECT_EQ(zone.rangeUnits * 1024 + zone.rangeRemainder, kBuffer);
}

}  // namespace
