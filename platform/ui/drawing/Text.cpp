// Fonts by number from the bundled DejaVu files, baseline text, widths and boxed text.
#include "platform/ui/drawing/Text.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/DrawingSpy.h"
#include "platform/ui/windows/QtDesktop.h"

namespace {

// The fonts are loaded from these files, so text looks the same on every machine.
constexpr const char* kFontFiles[] = {
    "DejaVuSans.ttf",          "DejaVuSans-Bold.ttf",          "DejaVuSans-Oblique.ttf",
    "DejaVuSans-BoldOblique.ttf", "DejaVuSansCondensed.ttf",   "DejaVuSansCondensed-Bold.ttf",
    "DejaVuSansCondensed-Oblique.ttf", "DejaVuSansCondensed-BoldOblique.ttf", "DejaVuSansMono.ttf",
    "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-Oblique.ttf",   "DejaVuSansMono-BoldOblique.ttf",
    "DejaVuSerif.ttf",         "DejaVuSerif-Bold.ttf",         "DejaVuSerif-Italic.ttf",
    "DejaVuSerif-BoldItalic.ttf", "DejaVuSerifCondensed.ttf",  "DejaVuSerifCondensed-Bold.ttf",
    "DejaVuSerifCondensed-Italic.ttf", "DejaVuSerifCondensed-BoldItalic.ttf",
};
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
// Must equal an entry of kFontFiles, or gCondensedFontLoaded stays false and FontAvailable refuses
// kTechnoFont.
constexpr const char* kCondensedFontFile = "DejaVuSansCondensed.ttf";

bool gCondensedFontLoaded = false;

enum class Family { kSans, kSerif, kMono };

Family FamilyOf(int16_t font) {
  switch (font) {
    case kSystemFont:
    case kApplicationFont:
    case kGenevaFont:
    case kHelveticaFont:
    case kTechnoFont:
      return Family::kSans;
    case kMonacoFont:
    case kCourierFont:
      return Family::kMono;
    case kTimesFont:
      return Family::kSerif;
    default:
      // An unknown number still draws, in the sans family, and is reported by its number.
      ReportMissingOnce("font", font);
      return Family::kSans;
  }
}

// Builds the font anew from number, size and face bits. kTechnoFont is condensed even with face 0,
// and face 65 (64 + 1) gives condensed bold. The mono family has no condensed variant here, so
// those bits change nothing for it.
QFont FontOf(int16_t number, int16_t size, int16_t face) {
  const bool condensed = (face & (kCondenseFace | kNarrowFace)) != 0 || number == kTechnoFont;
  const char* family = "DejaVu Sans";
  switch (FamilyOf(number)) {
    case Family::kSans:
      family = condensed ? "DejaVu Sans Condensed" : "DejaVu Sans";
      break;
    case Family::kSerif:
      family = condensed ? "DejaVu Serif Condensed" : "DejaVu Serif";
      break;
    case Family::kMono:
      family = "DejaVu Sans Mono";
      break;
  }
  QFont font(family);
  // QFont takes only pixel sizes above zero, so zero or a negative size becomes 12.
  font.setPixelSize(size > 0 ? size : 12);
  font.setBold((face & kBoldFace) != 0);
  font.setItalic((face & kItalicFace) != 0);
  font.setUnderline((face & kUnderlineFace) != 0);
  // These settings keep widths and shapes from depending on the machine's font setup. Without
  // merging, a character the font lacks is not borrowed from another installed font.
  font.setKerning(false);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::NoSubpixelAntialias | QFont::NoFontMerging));
  return font;
}

QFont FontOf(const PortRecord& port) { return FontOf(port.font, port.size, port.face); }

void SetUpTextPainter(QPainter& painter, const PortRecord& port) {
  painter.setClipRegion(DrawableRegion(port));
  painter.setFont(FontOf(port));
  // In the XOR modes white inverts what is under the text (0x20 becomes 0xDF), and the port's fore
  // colour is not used.
  if (port.penMode == kSrcXor || port.penMode == kPatXor) {
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QColor(255, 255, 255));
  } else {
    painter.setPen(port.fore);
  }
}

// A box's text: "\r" ends a line as "\n" does.
QString BoxText(std::string_view utf8) {
  QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  // A "\r\n" pair becomes two line ends and so shows an empty line between.
  text.replace(QChar('\r'), QChar('\n'));
  return text;
}

}  // namespace

// Needs the Qt application to exist, as QFontDatabase does. The flag is set before loading, so
// later calls do nothing even if some files failed; each failed file is reported.
void LoadBundledFonts() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  for (const char* file : kFontFiles) {
    const bool added = QFontDatabase::addApplicationFont(QString(kFontFolder) + file) >= 0;
    if (!added) ReportMissingOnce(file, 0);
    // Comparing through string_view compares the characters; two const char pointers would compare
    // addresses.
    if (added && std::string_view(file) == kCondensedFontFile) gCondensedFontLoaded = true;
  }
}

bool FontAvailable(int16_t font) {
  if (font == kTechnoFont) return gCondensedFontLoaded;
  return FamilyOf(font) == Family::kSans || font == kMonacoFont || font == kCourierFont || font == kTimesFont;
}

void TextFont(int16_t font) {
  if (PortRecord* port = CurrentPort()) port->font = font;
}

void TextSize(int16_t size) {
  if (PortRecord* port = CurrentPort()) port->size = size;
}

void TextFace(int16_t face) {
  if (PortRecord* port = CurrentPort()) port->face = face;
}

// Measures with the current port's font, as DrawString does, so it gives the distance DrawString
// moves the pen. Without a port the width is 0.
int16_t StringWidth(std::string_view utf8) {
  const PortRecord* port = CurrentPort();
  if (port == nullptr) return 0;
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  return static_cast<int16_t>(QFontMetrics(FontOf(*port)).horizontalAdvance(text));
}

void DrawString(std::string_view utf8) {
  PortRecord* port = CurrentPort();
  if (port == nullptr || utf8.empty()) return;
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  const QFontMetrics metrics(FontOf(*port));
  // The pen is local; the painter needs the baseline in image coordinates.
  const QPoint at = port->pen - port->origin;
  {
    QPainter painter(&port->image);
    SetUpTextPainter(painter, *port);
    painter.drawText(at, text);
  }
  const int width = metrics.horizontalAdvance(text);
  // The baseline lies inside the box: pen (10, 50), ascent 12, descent 3 and width 40 give left
  // 10, top 38, right 50, bottom 53.
  const Rect drawn = MakeRect(port->pen.x(), port->pen.y() - metrics.ascent(), port->pen.x() + width,
                              port->pen.y() + metrics.descent());
  ReportDrawnText(DrawnText{CurrentPortWindow(), drawn, std::string(utf8), port->font, port->size, port->face, false});
  // Glyphs, slanted ones above all, can reach past their advance, so 2 more pixels on each side
  // are refreshed.
  ShowPortChange(CurrentPortWindow(), QRect(at.x() - 2, at.y() - metrics.ascent() - 2, width + 4,
                                            metrics.height() + 4));
  // The pen moves last, because the reported box is measured from its old position.
  port->pen.rx() += width;
}

// Without a port the record keeps the values it had.
void GetFontInfo(FontInfo* info) {
  const PortRecord* port = CurrentPort();
  if (info == nullptr || port == nullptr) return;
  const QFontMetrics metrics(FontOf(*port));
  info->ascent = static_cast<int16_t>(metrics.ascent());
  info->descent = static_cast<int16_t>(metrics.descent());
  info->widMax = static_cast<int16_t>(metrics.maxWidth());
  info->leading = static_cast<int16_t>(metrics.leading());
}

void TextBox(std::string_view utf8, const Rect& box, int16_t justification) {
  // Erasing comes first, so an empty text still clears the box.
  EraseRect(box);
  PortRecord* port = CurrentPort();
  if (port == nullptr || box.right <= box.left || box.bottom <= box.top) return;
  const QString text = BoxText(utf8);
  const QRect area = ToQRect(box).translated(-port->origin);
  {
    QPainter painter(&port->image);
    SetUpTextPainter(painter, *port);
    // Narrows the clip SetUpTextPainter has just set: lines that do not fit are cut at the box's
    // edge instead of running over what lies below.
    painter.setClipRegion(DrawableRegion(*port).intersected(area));
    // Any justification other than kTextCentre is drawn flush left.
    const int align = (justification == kTextCentre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop |
                      Qt::TextWordWrap;
    painter.drawText(area, align, text);
  }
  ShowPortChange(CurrentPortWindow(), area);
  // The observer gets the box in local coordinates and the text as passed in, with its "\r"
  // characters.
  ReportDrawnText(DrawnText{CurrentPortWindow(), box, std::string(utf8), port->font, port->size, port->face, true});
}

// Uses BoxText, FontOf and word wrapping as TextBox does, so lines break at the same places;
// centring does not affect the height. The 30000 only gives the layout a tall space to fill and
// stays within int16_t.
int16_t TextBoxHeight(std::string_view utf8, int16_t width, int16_t font, int16_t size, int16_t face) {
  if (width <= 0) return 0;
  const QString text = BoxText(utf8);
  const QRect bounds = QFontMetrics(FontOf(font, size, face))
                           .boundingRect(QRect(0, 0, width, 30000), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
  return static_cast<int16_t>(bounds.height());
}
