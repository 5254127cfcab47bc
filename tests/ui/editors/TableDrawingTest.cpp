// Drawing a Table with scripted drags in the graph: freehand strokes without gaps, along the
// edge outside the graph and straight down, lines mode's chain of segments and its marks.
#include <cmath>

#include "tests/ui/editors/TableEditorFixture.h"
#include "ui/editors/TableDrawingMouse.h"

namespace {

class TableDrawingTest : public TableEditorTest {
 protected:
  void SetUp() override {
    TableEditorTest::SetUp();
    table_ = &Append("Draw", 100, [](int) { return 200; });  // 200: not written yet
  }
  // The graph's scales for the Table: 100 / 557 indexes per pixel, 238 / 127 pixels per unit.
  TableGraph Graph() const { return TableGraph{TableGraphRect(), table_->length}; }
  TableRecord* table_ = nullptr;
};

TEST_F(TableDrawingTest, AFastFreehandStrokeLeavesNoGap) {
  Open();
  Drag({{40, 281}, {500, 43}});
  const TableGraph g = Graph();
  const int first = static_cast<int>(g.X(40));  // 1
  const int end = static_cast<int>(g.X(500));   // 84
  const double slope = (g.Y(43) - g.Y(281)) / (g.X(500) - g.X(40));
  EXPECT_EQ(table_->values[first - 1], 200.0f);
  for (int i = first; i < end; ++i) ASSERT_NEAR(table_->values[i], g.Y(281) + slope * (i - first), 1e-3) << i;
  EXPECT_EQ(table_->values[end], 200.0f);
  EXPECT_EQ(gTableUndo.state, 0);
  // Leftwards, and below the graph: drawn along its bottom edge, value 0.
  Drag({{300, 200}, {100, 320}});
  for (int i = static_cast<int>(g.X(100)); i < static_cast<int>(g.X(300)); ++i) ASSERT_LE(table_->values[i], 127.0f) << i;
  EXPECT_NEAR(table_->values[static_cast<int>(g.X(100))], 0.0, 1e-3);
  Drag({{300, 290}, {200, 290}});
  for (int i = static_cast<int>(g.X(200)); i < static_cast<int>(g.X(300)); ++i) ASSERT_EQ(table_->values[i], 0.0f) << i;
}

TEST_F(TableDrawingTest, AVerticalMoveSetsTheOneValueUnderIt) {
  Open();
  Drag({{200, 100}, {200, 200}});
  const TableGraph g = Graph();
  const int i = static_cast<int>(g.X(200));
  EXPECT_NEAR(table_->values[i], g.Y(200), 1e-4);
  EXPECT_EQ(table_->values[i - 1], 200.0f);
  EXPECT_EQ(table_->values[i + 1], 200.0f);
  for (int k = 0; k < 100; ++k) ASSERT_TRUE(std::isfinite(table_->values[k]));
}

TEST_F(TableDrawingTest, LinesRightLeftRightLeaveThreeStraightSegmentsAndAMark) {
  gTableEditorMode = kTableLinesMode;
  Open();
  Drag({{100, 200}, {300, 100}, {150, 250}, {250, 60}});
  const TableGraph g = Graph();
  auto line = [&g](Point a, Point b, int i) {
    return g.Y(a.v) + (g.Y(b.v) - g.Y(a.v)) / (g.X(b.h) - g.X(a.h)) * (i - static_cast<int>(g.X(a.h)));
  };
  const Point start = P(100, 200), turn1 = P(300, 100), turn2 = P(150, 250), last = P(250, 60);
  // 100..150 from the first segment, 150..250 from the third, 250..300 from the second.
  for (int i = static_cast<int>(g.X(100)); i < static_cast<int>(g.X(150)); ++i)
    ASSERT_NEAR(table_->values[i], line(start, turn1, i), 1e-3) << i;
  for (int i = static_cast<int>(g.X(150)); i < static_cast<int>(g.X(250)); ++i)
    ASSERT_NEAR(table_->values[i], line(turn2, last, i), 1e-3) << i;
  for (int i = static_cast<int>(g.X(250)) + 1; i <= static_cast<int>(g.X(300)); ++i)
    ASSERT_NEAR(table_->values[i], line(turn1, turn2, i), 1e-3) << i;
  EXPECT_EQ(table_->values[static_cast<int>(g.X(300)) + 1], 200.0f);
  // The click marked the index under it, shown at the graph's foot.
  EXPECT_EQ(gTableMarks[static_cast<int>(g.X(100))], 1);
  EXPECT_EQ(PixelAt(100, 281), Rgb(kTableMarkColour));
}

TEST_F(TableDrawingTest, StepsWriteOnlyWithinTheTable) {
  const TableGraph g{TableGraphRect(), 1};
  float v[kTableValueCount] = {};
  // A one-value Table: any stroke writes index 0 only.
  const TableStroke s = FreehandStep(v, g, P(40, 100), P(580, 200));
  EXPECT_EQ(s.from, 0);
  EXPECT_EQ(s.to, 0);
  const TableStroke straight = LineStep(v, g, P(200, 100), P(200, 150));
  EXPECT_EQ(straight.to, straight.from) << "straight down: nothing";
  const TableStroke down = FreehandStep(v, g, P(580, 100), P(580, 281));
  EXPECT_EQ(down.from, 0);
  EXPECT_EQ(v[0], 0.0f);
}

}  // namespace
