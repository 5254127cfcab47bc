// Pen, colours, patterns and the shapes. Every shape is turned into an exact pixel region first
// and filled once, so XOR and invert touch each pixel once and drawing twice restores it.
#include "platform/ui/drawing/Drawing.h"

#include <QBitmap>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "platform/ui/windows/QtDesktop.h"

namespace {

// Builds a QRegion for each shape and paints it into the current port's image. Shape calls choose
// a region builder and pass the result to FillLocal, directly or through FillWithPen, which adds
// the port's pen pattern and mode. FillLocal moves the region to image coordinates, limits it to
// the drawable area, fills it and reports the changed rectangle. The pen, colour and position
// calls only store values in the port, so they take effect at the next fill; without a current
// port, nothing is drawn.
struct PenPatternEntry {
  int16_t id = 0;
  uint8_t rows[8] = {};
};
constexpr int kMaxPatterns = 32;
PenPatternEntry gPatterns[kMaxPatterns] = {
    {kBlackPattern, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {kDarkGrayPattern, {0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77}},
    {kGrayPattern, {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},
    {kLightGrayPattern, {0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}},
    {kWhitePattern, {0, 0, 0, 0, 0, 0, 0, 0}},
};
// Must equal the number of entries initialised above; registered patterns are appended from this
// index.
int gPatternCount = 5;

const PenPatternEntry* FindPattern(int16_t id) {
  for (int i = 0; i < gPatternCount; ++i)
    if (gPatterns[i].id == id) return &gPatterns[i];
  return nullptr;
}

// An 8 x 8 tile: `one` where the pattern has a bit, `zero` elsewhere.
QImage PatternTile(const PenPatternEntry& pattern, QRgb one, QRgb zero) {
  // The high bit is the leftmost pixel: a row of 0xC0 sets x = 0 and x = 1.
  QImage tile(8, 8, QImage::Format_ARGB32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) tile.setPixel(x, y, (pattern.rows[y] & (0x80 >> x)) != 0 ? one : zero);
  return tile;
}

enum class FillKind { kPen, kErase, kInvert };

// Fills a region given in local coordinates of the current port.
void FillLocal(const QRegion& local, FillKind kind, int16_t patternId, int16_t mode) {
  PortRecord* port = CurrentPort();
  if (port == nullptr) return;
  // Subtracting the origin turns local coordinates into image pixels: with the origin at v 20,
  // local v 30 is row 10.
  const QRegion target = local.translated(-port->origin).intersected(DrawableRegion(*port));
  if (target.isEmpty()) return;
  const QRect bounds = target.boundingRect();
  QPainter painter(&port->image);
  // The fills below cover the whole bounding box; this clip is what confines them to the shape.
  painter.setClipRegion(target);
  if (kind == FillKind::kErase) {
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(bounds, port->back);
  } else if (kind == FillKind::kInvert) {
    // XOR with white flips every colour bit: a channel of 0x30 becomes 0xCF, and a second pass
    // gives 0x30 again.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(bounds, QColor(255, 255, 255));
  } else {
    const PenPatternEntry* pattern = FindPattern(patternId);
    // An unknown id is reported and drawn as black, an entry that is in the table from the start.
    if (pattern == nullptr) {
      ReportMissingOnce("pattern", patternId);
      pattern = FindPattern(kBlackPattern);
    }
    const QRgb fore = port->fore.rgb();
    const QRgb back = port->back.rgb();
    QBrush brush;
    switch (mode) {
      case kSrcOr:
      case kPatOr:
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // A zero pixel is fully transparent, so under SourceOver the image stays as it was where
        // the pattern has no bit.
        brush = QBrush(PatternTile(*pattern, fore, 0));
        break;
      case kSrcXor:
      case kPatXor:
        // XOR inverts where the pattern has a bit, whatever the colours.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        // White flips the pixel and black leaves its colour unchanged, so the port's colours play
        // no part.
        brush = QBrush(PatternTile(*pattern, 0xFFFFFFFF, 0xFF000000));
        break;
      case kSrcBic:
      case kPatBic:
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // Pattern bits paint the back colour; the other pixels stay untouched.
        brush = QBrush(PatternTile(*pattern, back, 0));
        break;
      // The copy modes and any unknown mode land here and replace every pixel, with fore or back.
      default:
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        brush = QBrush(PatternTile(*pattern, fore, back));
        break;
    }
    // Tiles are anchored to the image rather than to the shape, so patterns in neighbouring fills
    // join without a seam.
    painter.setBrushOrigin(0, 0);
    painter.fillRect(bounds, brush);
  }
  // Painting is finished before the changed area is announced.
  painter.end();
  ShowPortChange(CurrentPortWindow(), bounds);
}

void FillWithPen(const QRegion& local) {
  if (const PortRecord* port = CurrentPort()) FillLocal(local, FillKind::kPen, port->penPattern, port->penMode);
}

QRegion RectRegion(const Rect& r) {
  // An empty or reversed rectangle gives an empty region, which FillLocal drops.
  return (r.right > r.left && r.bottom > r.top) ? QRegion(ToQRect(r)) : QRegion();
}

QRegion OvalRegion(const Rect& r) {
  return (r.right > r.left && r.bottom > r.top) ? QRegion(ToQRect(r), QRegion::Ellipse) : QRegion();
}

QSize PenOfPort() {
  const PortRecord* port = CurrentPort();
  return port != nullptr ? port->penSize : QSize(1, 1);
}

// The region minus itself shrunk by the pen: a frame drawn inside the shape.
QRegion InnerFrame(const QRegion& shape) {
  const QSize pen = PenOfPort();
  // A pixel is inner when the pixels one pen width to its left and right and one pen height above
  // and below also belong to the shape. For a 10 x 10 square and a 2 x 1 pen, the inner part is
  // columns 2 to 7 and rows 1 to 8, leaving sides 2 wide and edges 1 high. A 0 x 0 pen leaves no
  // frame.
  QRegion inner = shape;
  inner &= shape.translated(pen.width(), 0);
  inner &= shape.translated(-pen.width(), 0);
  inner &= shape.translated(0, pen.height());
  inner &= shape.translated(0, -pen.height());
  return shape.subtracted(inner);
}

// The pixels a pen of the port's size covers going from a to b: its top-left corner follows
// the line, both ends included.
QRegion LineRegion(QPoint a, QPoint b) {
  const QSize pen = PenOfPort();
  if (pen.width() <= 0 || pen.height() <= 0) return QRegion();
  if (a.x() == b.x() || a.y() == b.y()) {
    // Both ends are covered whichever way the line runs (a normalized QRect of an upward or
    // leftward pair loses its first pixel).
    const QRect span(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                     QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
    // From (2,5) to (6,5) the span is 5 pixels; a 3 x 2 pen adds 2 to the width and 1 to the
    // height, giving 7 x 2.
    return QRegion(span.x(), span.y(), span.width() + pen.width() - 1, span.height() + pen.height() - 1);
  }
  // The pen's rectangle at every point of the Bresenham path, as one region (no painter: a
  // one-bit image cannot be painted on, which left every slanted line's whole box filled).
  QRegion line;
  const int dx = std::abs(b.x() - a.x());
  // dy is kept negative, so `err` weighs the two directions against each other with one sum.
  const int dy = -std::abs(b.y() - a.y());
  const int sx = a.x() < b.x() ? 1 : -1;
  const int sy = a.y() < b.y() ? 1 : -1;
  int err = dx + dy;
  QPoint p = a;
  for (;;) {
    line += QRect(p, pen);
    if (p == b) break;
    // Both tests use the same e2, so one pass can step in both directions, a diagonal move. From
    // (0,0) to (3,1) the path is (0,0), (1,0), (2,1), (3,1).
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      p.rx() += sx;
    }
    if (e2 <= dx) {
      err += dx;
      p.ry() += sy;
    }
  }
  return line;
}

// Keeps the high byte of each 16-bit channel.
QColor ToQColor(const RGBColor& c) { return QColor(c.red >> 8, c.green >> 8, c.blue >> 8); }

RGBColor ToRGBColor(const QColor& c) {
  // Multiplying by 257 repeats the byte, so 255 becomes 65535 and 0x12 becomes 0x1212. A colour
  // set as 0x1234 thus reads back as 0x1212.
  return RGBColor{static_cast<uint16_t>(c.red() * 257), static_cast<uint16_t>(c.green() * 257),
                  static_cast<uint16_t>(c.blue() * 257)};
}

}  // namespace

bool RegisterPattern(int16_t id, const uint8_t rows[8]) {
  if (rows == nullptr) return false;
  // The cast is sound because gPatterns itself is not const. A known id, built-in ones included,
  // gets its rows overwritten; only a new id needs a free slot.
  PenPatternEntry* entry = const_cast<PenPatternEntry*>(FindPattern(id));
  if (entry == nullptr) {
    if (gPatternCount == kMaxPatterns) return false;
    entry = &gPatterns[gPatternCount++];
    entry->id = id;
  }
  std::copy(rows, rows + 8, entry->rows);
  return true;
}

void PenNormal() {
  if (PortRecord* port = CurrentPort()) {
    // Colours and pen position are not reset.
    port->penSize = QSize(1, 1);
    port->penMode = kPatCopy;
    port->penPattern = kBlackPattern;
  }
}

void PenSize(int16_t width, int16_t height) {
  // Negative sizes become 0, and a pen with a zero side draws no lines.
  if (PortRecord* port = CurrentPort()) port->penSize = QSize(std::max<int>(width, 0), std::max<int>(height, 0));
}

void PenMode(int16_t mode) {
  if (PortRecord* port = CurrentPort()) port->penMode = mode;
}

void PenPatById(int16_t id) {
  // The id is looked up at each fill, so a pattern may be registered after it is chosen.
  if (PortRecord* port = CurrentPort()) port->penPattern = id;
}

void RGBForeColor(const RGBColor& c) {
  if (PortRecord* port = CurrentPort()) port->fore = ToQColor(c);
}

void RGBBackColor(const RGBColor& c) {
  if (PortRecord* port = CurrentPort()) port->back = ToQColor(c);
}

void GetForeColor(RGBColor* c) {
  const PortRecord* port = CurrentPort();
  // Without a port, the fore colour reads as a default RGBColor and the back colour as white.
  if (c != nullptr) *c = port != nullptr ? ToRGBColor(port->fore) : RGBColor{};
}

void GetBackColor(RGBColor* c) {
  const PortRecord* port = CurrentPort();
  if (c != nullptr) *c = port != nullptr ? ToRGBColor(port->back) : RGBColor{65535, 65535, 65535};
}

void MoveTo(int16_t h, int16_t v) {
  if (PortRecord* port = CurrentPort()) port->pen = QPoint(h, v);
}

void Move(int16_t dh, int16_t dv) {
  if (PortRecord* port = CurrentPort()) port->pen += QPoint(dh, dv);
}

void LineTo(int16_t h, int16_t v) {
  PortRecord* port = CurrentPort();
  if (port == nullptr) return;
  // The start is saved before the pen moves; the pen ends at the new point even if nothing visible
  // is drawn.
  const QPoint from = port->pen;
  port->pen = QPoint(h, v);
  FillWithPen(LineRegion(from, port->pen));
}

void Line(int16_t dh, int16_t dv) {
  const PortRecord* port = CurrentPort();
  if (port == nullptr) return;
  LineTo(static_cast<int16_t>(port->pen.x() + dh), static_cast<int16_t>(port->pen.y() + dv));
}

Point GetPen() {
  const PortRecord* port = CurrentPort();
  return port != nullptr ? ToPoint(port->pen) : Point{};
}

// Erase and invert ignore the pattern and mode arguments, so the zeros carry no meaning.
void EraseRect(const Rect& r) { FillLocal(RectRegion(r), FillKind::kErase, 0, 0); }
void FrameRect(const Rect& r) { FillWithPen(InnerFrame(RectRegion(r))); }
void PaintRect(const Rect& r) { FillWithPen(RectRegion(r)); }
void InvertRect(const Rect& r) { FillLocal(RectRegion(r), FillKind::kInvert, 0, 0); }
// Uses copy mode and the given pattern, whatever the port's pen mode and pattern are.
void FillRect(const Rect& r, int16_t patternId) { FillLocal(RectRegion(r), FillKind::kPen, patternId, kPatCopy); }

void EraseOval(const Rect& r) { FillLocal(OvalRegion(r), FillKind::kErase, 0, 0); }
void FrameOval(const Rect& r) { FillWithPen(InnerFrame(OvalRegion(r))); }
void PaintOval(const Rect& r) { FillWithPen(OvalRegion(r)); }
void InvertOval(const Rect& r) { FillLocal(OvalRegion(r), FillKind::kInvert, 0, 0); }

void EraseRgn(RgnHandle rgn) {
  // A null region handle draws nothing; the same holds for the three calls below.
  if (rgn != nullptr) FillLocal(rgn->region, FillKind::kErase, 0, 0);
}
void FrameRgn(RgnHandle rgn) {
  if (rgn != nullptr) FillWithPen(InnerFrame(rgn->region));
}
void PaintRgn(RgnHandle rgn) {
  if (rgn != nullptr) FillWithPen(rgn->region);
}
void InvertRgn(RgnHandle rgn) {
  if (rgn != nullptr) FillLocal(rgn->region, FillKind::kInvert, 0, 0);
}
