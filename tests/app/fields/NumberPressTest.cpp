// The press on a number pane: click or hold by the quarter double-click time, stepping in
// either half at once, per 0.2 s and per move, the drag with its edge warps, and the end state.
#include "app/fields/NumberFields.h"
#include "app/fields/ValueFieldPress.h"
#include "data/setup/SetupChanged.h"
#include "platform/Clock.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/events/MouseTracking.h"
#include "tests/app/fields/FieldFixture.h"

namespace {

// Ticks of a quarter of the double-click time.
uint32_t Quarter() { return GetDblTime() / 4; }

TEST_F(FieldTest, AReleaseBeforeAQuarterDoubleClickTypesAndOneAtItSteps) {
  struct Case {
    uint32_t releaseTick;
    int32_t expected;   // after the press, or after the type-in "7" Return
    int32_t changed;    // gSetupChanged
  };
  const Case cases[] = {
      {Quarter() - 1, 7, 1},   // a click: the type-in takes "7"
      {Quarter() + 1, 6, 1},   // a hold in the upper half: one step at once
  };
  for (const Case& c : cases) {
    pane().value = 5;
    gSetupChanged = 0;
    PressAt(Upper());
    ScriptAt(c.releaseTick, [] { ReleaseAt(Upper()); });
    ScriptAt(c.releaseTick + 2 * Quarter(), [] {
      Type("7");
      Key(Qt::Key_Return);
    });
    StartScript();
    EditIntPane(kWindow, 0, 0, 100, 1);
    EXPECT_EQ(pane().value, c.expected) << c.releaseTick;
    EXPECT_EQ(gSetupChanged, c.changed);
    UnrunScriptSteps();
    FlushEvents();
  }
}

TEST_F(FieldTest, AnUnchangedTypeInLeavesTheSetupUnchanged) {
  pane().value = 42;
  PressAt(Upper());
  ScriptAt(1, [] { ReleaseAt(Upper()); });
  ScriptAt(3 * Quarter(), [] { Key(Qt::Key_Return); });
  StartScript();
  EditIntPane(kWindow, 0, 0, 100, 1);
  EXPECT_EQ(pane().value, 42);
  EXPECT_EQ(gSetupChanged, 0);
}

TEST_F(FieldTest, HoldingStepsAtOnceEveryFifthOfASecondAndOnEveryMoveWithinTheLimits) {
  struct Case {
    Point at;
    int32_t start, min, max, step;
    int moves;           // moves inside the same half before the release
    uint32_t release;    // tick
    int32_t expected;
    int16_t cursor;
  };
  const uint32_t q = Quarter();
  const Case cases[] = {
      {Upper(), 9, 0, 10, 5, 0, q + 2, 10, kStepUpCursor},      // at once, limited to max
      {Lower(), 0, 0, 10, 1, 0, q + 30, 0, kStepDownCursor},    // at min stays at min
      {Upper(), 0, 0, 100, 1, 0, q + 12 * 2 + 2, 3, kStepUpCursor},  // at once, +0.2 s, +0.4 s
      {Lower(), 50, 0, 100, 2, 3, q + 6, 42, kStepDownCursor},  // at once and on 3 moves
      {Upper(), 95, -5, 5, 1, 0, q + 2, 5, kStepUpCursor},      // out of range: clamped at the end
  };
  for (const Case& c : cases) {
    pane().value = c.start;
    PressAt(c.at);
    int16_t seenCursor = 0;
    for (int m = 0; m < c.moves; ++m) {
      const Point to = P(c.at.h + 1 + m, c.at.v);
      ScriptAt(q + 1 + static_cast<uint32_t>(m), [to] { MoveTo(to); });
    }
    ScriptAt(c.release - 1, [&seenCursor] { seenCursor = CurrentCursorId(); });
    ScriptAt(c.release, [c] { ReleaseAt(c.at); });
    StartScript();
    EditIntPane(kWindow, 0, c.min, c.max, c.step);
    EXPECT_EQ(pane().value, c.expected) << c.start << " step " << c.step;
    EXPECT_EQ(seenCursor, c.cursor);
    EXPECT_EQ(CurrentCursorId(), -1) << "the arrow again";
    EXPECT_EQ(GetGlobalMouse().v, c.at.v) << "the pointer back at the press point";
    EXPECT_EQ(GetGlobalMouse().h, c.at.h);
    EXPECT_EQ(gSetupChanged, 1);
    FlushEvents();
  }
}

TEST_F(FieldTest, DraggingOutOfTheFieldChangesByStepPerPixelUpIncreasing) {
  struct Case {
    int32_t start, min, max, step;
    int dy;  // from the press point, negative up
    int32_t expected;  // the step at once in the upper half comes first
  };
  const Case cases[] = {
      {0, -1000, 1000, 2, -30, 62},    // 30 pixels up, step 2: + 60
      {0, -1000, 50, 2, -30, 50},      // limited to max
      {10, 0, 1000, 3, 40, 0},         // down past min stops at min
  };
  for (const Case& c : cases) {
    pane().value = c.start;
    PressAt(Upper());
    const Point to = P(Upper().h, Upper().v + c.dy);
    ScriptAt(Quarter() + 1, [to] { MoveTo(to); });
    bool hidden = false;
    ScriptAt(Quarter() + 3, [&hidden] { hidden = CursorHidden(); });
    ScriptAt(Quarter() + 4, [to] { ReleaseAt(to); });
    StartScript();
    EditIntPane(kWindow, 0, c.min, c.max, c.step);
    EXPECT_EQ(pane().value, c.expected) << c.dy;
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(CursorHidden());
    EXPECT_EQ(GetGlobalMouse().v, Upper().v);
    FlushEvents();
  }
}

TEST_F(FieldTest, CrossingTheScreenEdgesPutsThePointerBackAndTheValueGoesOnWithoutAJump) {
  struct Case {
    int16_t edgeV;
    int32_t expectedChange;  // of the edge crossing and a further 10 pixels up from p0
  };
  const int16_t p0 = Upper().v;
  const Case cases[] = {
      {static_cast<int16_t>(gScreenLimits.bottom - 4), -(gScreenLimits.bottom - 4 - p0) + 10},
      {0, p0 + 10},
  };
  for (const Case& c : cases) {
    pane().value = 0;
    PressAt(Upper());
    const Point edge = P(Upper().h, c.edgeV);
    Point afterWarp;
    ScriptAt(Quarter() + 1, [edge] { MoveTo(edge); });
    ScriptAt(Quarter() + 3, [&afterWarp] { afterWarp = GetGlobalMouse(); });
    ScriptAt(Quarter() + 4, [p0] { MoveTo(P(Upper().h, p0 - 10)); });
    ScriptAt(Quarter() + 6, [p0] { ReleaseAt(P(Upper().h, p0 - 10)); });
    StartScript();
    EditIntPane(kWindow, 0, -100000, 100000, 1);
    EXPECT_EQ(afterWarp.v, p0) << "warped to the press point";
    EXPECT_EQ(pane().value, 1 + c.expectedChange) << c.edgeV;
    FlushEvents();
  }
}

TEST_F(FieldTest, StepTimesPixelsIsWorkedOutBeforeTheClampSoItCannotWrap) {
  pane().value = 0;
  PressAt(Upper());
  const Point to = P(Upper().h, 5);
  ScriptAt(Quarter() + 1, [to] { MoveTo(to); });
  ScriptAt(Quarter() + 3, [to] { ReleaseAt(to); });
  StartScript();
  EditIntPane(kWindow, 0, INT32_MIN, INT32_MAX, INT32_MAX);
  EXPECT_EQ(pane().value, INT32_MAX);
}

}  // namespace
