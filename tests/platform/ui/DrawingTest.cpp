// Drawing on ports: XOR is exact and reversible, invert stays inside its region, updates reach
// only the update region, and a window's PNG matches a reference the test draws by hand.
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QPainter>
#include <QTemporaryDir>

#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Pictures.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Regions.h"
#include "platform/ui/drawing/Text.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

using DrawingTest = DesktopTest;

// Converting both sides to RGB32 first keeps a difference in storage format or alpha from counting
// as a mismatch. Size still counts, because QImage's comparison also checks the dimensions.
bool SamePixels(const QImage& a, const QImage& b) {
  return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// Gives the XOR and invert tests a picture of several colours, so an operation that is right only
// on black and white would show. It leaves the port with a black foreground and Helvetica 10,
// which the caller's later text inherits.
void DrawSomething() {
  // Components are 16 bits wide: 52428 of 65535 is 0.8, which is 204 in an 8-bit channel, so the
  // background is a pale blue (204, 204, 255).
  RGBBackColor({52428, 52428, 65535});
  EraseRect(MakeRect(0, 0, 160, 120));
  RGBForeColor({65535, 0, 0});
  PaintRect(MakeRect(10, 10, 70, 50));
  RGBForeColor({0, 0, 0});
  TextFont(kHelveticaFont);
  TextSize(10);
  MoveTo(20, 90);
  DrawString("Zone 12");
}

TEST_F(DrawingTest, XorDrawingTwiceRestoresTheBackingStoreBitForBit) {
  const WindowRef w = OpenWindow(100, 100, 160, 120);
  SetPort(w);
  DrawSomething();
  const QImage before = PortImage(w);
  RgnHandle triangle = NewRgn();
  const Point corners[] = {P(100, 10), P(150, 60), P(90, 100)};
  PolygonRgn(triangle, corners, 3);
  // One pass mixes solid, framed, line, patterned and text drawing, with overlaps. XOR does not
  // depend on order, so overlapping shapes may flip a pixel several times in a pass and the second
  // pass still cancels the first.
  auto xorShapes = [triangle] {
    PenMode(kPatXor);
    PaintRect(MakeRect(5, 5, 60, 40));
    PaintOval(MakeRect(30, 20, 120, 100));
    PenSize(3, 2);
    FrameRect(MakeRect(0, 0, 160, 120));
    PenSize(2, 2);
    MoveTo(3, 110);
    LineTo(150, 7);
    // A pattern sets just part of the triangle's pixels. The passes cancel only if the pattern
    // falls on the same pixels both times.
    PenPatById(kGrayPattern);
    PaintRgn(triangle);
    // Puts the pen back to its solid pattern and normal size, so the second pass starts its first
    // rectangle exactly as the first pass did. The mode is reset too, which is why it is set again
    // before the text.
    PenNormal();
    MoveTo(10, 100);
    PenMode(kSrcXor);
    DrawString("Sel");
  };
  xorShapes();
  // Without this check, a pass that drew nothing would satisfy the comparison below.
  EXPECT_FALSE(SamePixels(PortImage(w), before));
  xorShapes();
  EXPECT_TRUE(SamePixels(PortImage(w), before));
  DisposeRgn(triangle);
}

TEST_F(DrawingTest, InvertingARegionTouchesNothingOutsideItAndNothingOutsideTheClip) {
  const WindowRef w = OpenWindow(100, 100, 160, 120);
  SetPort(w);
  DrawSomething();
  const QImage before = PortImage(w);
  RgnHandle a = NewRgn();
  RgnHandle b = NewRgn();
  RectRgn(a, MakeRect(20, 30, 80, 60));
  RectRgn(b, MakeRect(60, 50, 120, 90));
  // The union replaces the first region. The rectangles overlap in x 60 to 79, y 50 to 59, and
  // those pixels must be inverted once, not once for each rectangle.
  UnionRgn(a, b, a);
  // The clip ends at x = 100, so columns 100 to 119 of the second rectangle belong to the region
  // but must stay as they were.
  ClipRect(MakeRect(0, 0, 100, 120));
  InvertRgn(a);
  const QImage after = PortImage(w);
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 160; ++x) {
      // Rectangles are half open: left and top belong to them, right and bottom do not. The first
      // one covers x 20 to 79 and y 30 to 59.
      const bool inA = x >= 20 && x < 80 && y >= 30 && y < 60;
      const bool inB = x >= 60 && x < 120 && y >= 50 && y < 90;
      const bool inverted = (inA || inB) && x < 100;
      // The mask flips the three colour channels and keeps alpha: the background 0xFFCCCCFF
      // becomes 0xFF333300.
      const QRgb expected = inverted ? (before.pixel(x, y) ^ 0x00FFFFFF) : before.pixel(x, y);
      // Stops at the first wrong pixel, where an EXPECT could report up to 19,200 of them.
      ASSERT_EQ(after.pixel(x, y), expected) << x << "," << y;
    }
  }
  DisposeRgn(a);
  DisposeRgn(b);
}

TEST_F(DrawingTest, RegionsAnswerMembershipBoundsAndOffsets) {
  RgnHandle r = NewRgn();
  RgnHandle s = NewRgn();
  RectRgn(r, MakeRect(10, 10, 20, 20));
  RectRgn(s, MakeRect(30, 5, 40, 15));
  UnionRgn(r, s, r);
  struct Case {
    Point p;
    // The points probe both sides of the edges: 19 is inside and 20 outside. P(25, 12) lies within
    // the bounding box but in the gap between the two rectangles, so a test against the bounds
    // alone would fail.
    bool inside;
  } cases[] = {{P(10, 10), true}, {P(19, 19), true}, {P(20, 19), false}, {P(35, 6), true},
               {P(25, 12), false}, {P(39, 14), true}, {P(40, 14), false}};
  for (const Case& c : cases) EXPECT_EQ(PtInRgn(c.p, r), c.inside) << c.p.h << "," << c.p.v;
  // The bounds take their left and bottom from the first rectangle and their top and right from
  // the second.
  const Rect bounds = GetRegionBounds(r);
  EXPECT_EQ(bounds.left, 10);
  EXPECT_EQ(bounds.top, 5);
  EXPECT_EQ(bounds.right, 40);
  EXPECT_EQ(bounds.bottom, 20);
  // Moves the region 5 right and 5 up, so the corner at (10, 10) lands on (15, 5) and its old
  // place falls outside.
  OffsetRgn(r, 5, -5);
  EXPECT_TRUE(PtInRgn(P(15, 5), r));
  EXPECT_FALSE(PtInRgn(P(10, 10), r));
  EXPECT_TRUE(EmptyRgn(nullptr));
  DisposeRgn(r);
  DisposeRgn(s);
}

TEST_F(DrawingTest, AnUpdateDrawsOnlyInsideTheUpdateRegion) {
  const WindowRef w = OpenWindow(100, 100, 160, 120);
  SetPort(w);
  EventRecord event;
  // The update caused by opening the window has to be used up first. Otherwise its full-window
  // region would be merged with the small one invalidated below.
  ASSERT_TRUE(WaitNextEvent(event, 0));
  ASSERT_EQ(event.what, kUpdateEvent) << "a window shown is drawn by its update";
  EXPECT_EQ(event.message, static_cast<uint32_t>(w));
  BeginUpdate(w);
  EraseRect(MakeRect(0, 0, 160, 120));
  EndUpdate(w);
  // Nothing is pending any more: the BeginUpdate and EndUpdate pair settled the update, so it is
  // not reported again.
  EXPECT_FALSE(WaitNextEvent(event, 0));

  InvalRect(MakeRect(40, 30, 60, 50));
  ASSERT_TRUE(WaitNextEvent(event, 0));
  ASSERT_EQ(event.what, kUpdateEvent);
  BeginUpdate(w);
  RgnHandle visible = NewRgn();
  // Between BeginUpdate and EndUpdate the visible region is cut down to the invalid part, here x
  // 40 to 59 and y 30 to 49.
  GetPortVisibleRegion(visible);
  const Rect v = GetRegionBounds(visible);
  EXPECT_EQ(v.left, 40);
  EXPECT_EQ(v.bottom, 50);
  // Validates the upper half after the visible region has been fixed, so the paint below must
  // still reach y 30 to 39.
  ValidRect(MakeRect(40, 30, 60, 40));
  PaintRect(MakeRect(0, 0, 160, 120));
  EndUpdate(w);
  const QImage image = PortImage(w);
  EXPECT_EQ(image.pixel(45, 35), qRgb(0, 0, 0)) << "a part marked valid while drawing is still drawn";
  EXPECT_EQ(image.pixel(45, 45), qRgb(0, 0, 0));
  // These two pixels lie just outside the region, at x = 39 and at the excluded right edge x = 60.
  // They keep the white of the first erase although the paint covered the whole window.
  EXPECT_EQ(image.pixel(39, 35), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(60, 49), qRgb(255, 255, 255));
  DisposeRgn(visible);
}

TEST_F(DrawingTest, OriginsMoveLocalCoordinates) {
  const WindowRef w = OpenWindow(100, 100, 160, 120);
  SetPort(w);
  // The window's top left pixel is now called (50, 20). It stays at global (100, 100), which is
  // what the conversion below must give.
  SetOrigin(50, 20);
  Point p = P(50, 20);
  LocalToGlobal(&p);
  EXPECT_EQ(p.h, 100);
  EXPECT_EQ(p.v, 100);
  GlobalToLocal(&p);
  EXPECT_EQ(p.h, 50);
  // PortImage counts pixels from the window's corner whatever the origin, so this 2 x 2 square
  // fills image pixels 0 and 1 in each direction and leaves (2, 2) white.
  PaintRect(MakeRect(50, 20, 52, 22));
  EXPECT_EQ(PortImage(w).pixel(1, 1), qRgb(0, 0, 0));
  EXPECT_EQ(PortImage(w).pixel(2, 2), qRgb(255, 255, 255));
}

// Face 64 draws condensed like face 32 (65 condensed bold); the title font is condensed
// whatever the face.
TEST_F(DrawingTest, FaceBit64AndTheTitleFontDrawCondensed) {
  const WindowRef w = OpenWindow(10, 10, 200, 100);
  SetPort(w);
  TextFont(kHelveticaFont);
  TextSize(10);
  // Sets the face before measuring, so no measurement depends on the face left by the one before.
  const auto width = [](int16_t face) {
    TextFace(face);
    return StringWidth("Length 215");
  };
  const int16_t plain = width(0);
  EXPECT_LT(width(kNarrowFace), plain);
  EXPECT_EQ(width(kNarrowFace), width(kCondenseFace));
  EXPECT_EQ(width(kNarrowFace | kBoldFace), width(kCondenseFace | kBoldFace));
  // Bold must survive the condensing; equal widths would mean that the bold bit was lost.
  EXPECT_NE(width(kNarrowFace | kBoldFace), width(kNarrowFace));
  TextFont(kTechnoFont);
  EXPECT_EQ(width(0), width(kCondenseFace));
  EXPECT_TRUE(FontAvailable(kTechnoFont));
  DisposeWindow(w);
}

TEST_F(DrawingTest, ATextBoxBreaksItsLinesAtCarriageReturns) {
  const WindowRef w = OpenWindow(100, 100, 160, 120);
  SetPort(w);
  TextFont(kHelveticaFont);
  TextSize(10);
  const Rect box = MakeRect(0, 0, 160, 60);
  // The copy is an image of its own, so drawing the next text into the same box cannot change a
  // result kept earlier.
  const auto drawn = [&](const char* text) {
    TextBox(text, box, kTextCentre);
    return PortImage(w).copy(0, 0, 160, 60);
  };
  const QImage newline = drawn("Ready...\nCurrent TP 1.000");
  EXPECT_TRUE(SamePixels(drawn("Ready...\rCurrent TP 1.000"), newline));
  // Shows that the break is visible at all: if both characters were drawn as a space, the
  // comparison above would still hold.
  EXPECT_FALSE(SamePixels(drawn("Ready... Current TP 1.000"), newline));
  EXPECT_EQ(TextBoxHeight("a\rb", 160, kHelveticaFont, 10, 0), TextBoxHeight("a\nb", 160, kHelveticaFont, 10, 0));
  EXPECT_GT(TextBoxHeight("a\rb", 160, kHelveticaFont, 10, 0), TextBoxHeight("ab", 160, kHelveticaFont, 10, 0));
}

TEST_F(DrawingTest, AMissingPictureDrawsNothing) {
  const WindowRef w = OpenWindow(100, 100, 160, 120);
  SetPort(w);
  const QImage before = PortImage(w);
  DrawPicture(999, MakeRect(0, 0, 160, 120));
  EXPECT_TRUE(SamePixels(PortImage(w), before));
}

TEST_F(DrawingTest, AWindowsPngMatchesAReferenceDrawnByHand) {
  const WindowRef w = OpenWindow(100, 100, 120, 80);
  SetPort(w);
  // An 8 x 8 picture: a black diagonal on yellow.
  uint32_t picture[64];
  // The index is y * 8 + x, so the diagonal x = y falls on the multiples of 9: 0, 9, 18 and so on
  // up to 63.
  for (int i = 0; i < 64; ++i) picture[i] = (i % 9 == 0) ? 0xFF000000 : 0xFFFFFF00;
  ASSERT_TRUE(RegisterPicture(300, picture, 8, 8));

  EraseRect(MakeRect(0, 0, 120, 80));
  TextFont(kHelveticaFont);
  TextSize(12);
  MoveTo(10, 20);
  DrawString("Vorn");
  MoveTo(5, 40);
  LineTo(100, 40);
  MoveTo(10, 50);
  LineTo(10, 70);
  DrawPicture(300, MakeRect(20, 55, 36, 71));
  RgnHandle rgn = NewRgn();
  RgnHandle second = NewRgn();
  RectRgn(rgn, MakeRect(60, 35, 90, 70));
  RectRgn(second, MakeRect(80, 60, 110, 75));
  UnionRgn(rgn, second, rgn);
  InvertRgn(rgn);
  DisposeRgn(rgn);
  DisposeRgn(second);

  QImage reference(120, 80, QImage::Format_RGB32);
  reference.fill(qRgb(255, 255, 255));
  {
    // The inner block ends the painter before the loops below write pixels straight into the
    // image.
    QPainter painter(&reference);
    QFont font("DejaVu Sans");
    // The size is given in pixels, so it does not depend on the screen's resolution. Kerning,
    // hinting and subpixel colour are off because the comparison is exact, and any of them could
    // shift or tint glyph edges.
    font.setPixelSize(12);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::NoSubpixelAntialias | QFont::NoFontMerging));
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 0));
    painter.drawText(QPoint(10, 20), "Vorn");
  }
  // A line covers both of its end points, hence the <= in this loop and the next.
  for (int x = 5; x <= 100; ++x) reference.setPixel(x, 40, qRgb(0, 0, 0));
  for (int y = 50; y <= 70; ++y) reference.setPixel(10, y, qRgb(0, 0, 0));
  // The 8 x 8 picture fills a 16 x 16 rectangle, so each source pixel becomes a 2 x 2 block.
  // Offset (5, 3) reads source (2, 1), which is index 10.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) reference.setPixel(20 + x, 55 + y, picture[(y / 2) * 8 + x / 2]);
  // Inverted last, in the same order as in the window: the horizontal line at y = 40 turns white
  // on black for x 60 to 89.
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 120; ++x) {
      const bool inside = (x >= 60 && x < 90 && y >= 35 && y < 70) || (x >= 80 && x < 110 && y >= 60 && y < 75);
      if (inside) reference.setPixel(x, y, reference.pixel(x, y) ^ 0x00FFFFFF);
    }
  }

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("window.png");
  // Goes through the file and back, so the comparison covers the written PNG and not just the
  // image in memory.
  ASSERT_TRUE(SaveWindowImage(w, path.toUtf8().constData()));
  QImage saved(path);
  ASSERT_FALSE(saved.isNull());
  if (!SamePixels(saved, reference)) reference.save(dir.filePath("reference.png"));
  EXPECT_TRUE(SamePixels(saved, reference));
}

}  // namespace

// A slanted line covers the pixels of its path and nothing else of its box; a line of no length
// sets the one pixel under the pen, in the foreground colour.
TEST_F(DrawingTest, StraightLinesCoverBothEndsWhicheverWayTheyRun) {
  const WindowRef w = OpenWindow(100, 100, 60, 60);
  SetPort(w);
  EraseRect(MakeRect(0, 0, 60, 60));
  PenNormal();
  struct Line {
    int h0, v0, h1, v1;
  };
  // One line each going up, down, left and right, so an end left out in one direction only would
  // show.
  const Line lines[] = {{5, 40, 5, 30}, {10, 30, 10, 40}, {30, 20, 20, 20}, {20, 25, 30, 25}};
  for (const Line& l : lines) {
    MoveTo(static_cast<int16_t>(l.h0), static_cast<int16_t>(l.v0));
    LineTo(static_cast<int16_t>(l.h1), static_cast<int16_t>(l.v1));
  }
  const QImage image = PortImage(w);
  for (const Line& l : lines) {
    SCOPED_TRACE(l.h0 * 100 + l.v0);
    EXPECT_EQ(image.pixel(l.h0, l.v0) & 0xFFFFFF, 0x000000u) << "the start";
    EXPECT_EQ(image.pixel(l.h1, l.v1) & 0xFFFFFF, 0x000000u) << "the end";
  }
  // The pixels just beyond the first line's two ends, y = 41 and y = 29, must stay white.
  EXPECT_EQ(image.pixel(5, 41) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(image.pixel(5, 29) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(DrawingTest, SlantedAndZeroLengthLinesSetOnlyTheirPixels) {
  const WindowRef w = OpenWindow(100, 100, 60, 60);
  SetPort(w);
  EraseRect(MakeRect(0, 0, 60, 60));
  PenNormal();
  MoveTo(10, 10);
  LineTo(20, 20);
  RGBForeColor(RGBColor{0xFFFF, 0, 0});
  MoveTo(40, 5);
  // Ends where the pen already stands. The red colour tells this single pixel from the black
  // diagonal.
  LineTo(40, 5);
  const QImage image = PortImage(w);
  for (int i = 10; i <= 20; ++i) EXPECT_EQ(image.pixel(i, i) & 0xFFFFFF, 0x000000u) << i;
  // The two corners of the bounding box that are off the diagonal would be black if the box had
  // been filled.
  EXPECT_EQ(image.pixel(20, 10) & 0xFFFFFF, 0xFFFFFFu) << "the box's far corner";
  EXPECT_EQ(image.pixel(10, 20) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(image.pixel(40, 5) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(image.pixel(41, 5) & 0xFFFFFF, 0xFFFFFFu);
  RGBForeColor(RGBColor{0, 0, 0});
}
