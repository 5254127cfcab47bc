// Text on the current port: font by number, size and face, drawn at the pen's baseline or centred
// in a box. Text is UTF-8 here; records' Mac Roman names are converted by the caller.
// Text is always drawn literally: no markup and no mnemonics.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/ui/UiTypes.h"

// Font numbers the program uses; every other number draws in the default font.
constexpr int16_t kSystemFont = 0;
constexpr int16_t kApplicationFont = 1;
constexpr int16_t kGenevaFont = 3;
constexpr int16_t kMonacoFont = 4;
constexpr int16_t kTimesFont = 20;
constexpr int16_t kHelveticaFont = 21;
constexpr int16_t kCourierFont = 22;
// The condensed title face of the editors' panel titles and labels (DejaVu Sans Condensed).
constexpr int16_t kTechnoFont = 130;

// Face bits.
constexpr int16_t kBoldFace = 1;
constexpr int16_t kItalicFace = 2;
constexpr int16_t kUnderlineFace = 4;
constexpr int16_t kCondenseFace = 32;
// Drawn condensed as well: the face of zone positions in units (with bold, 65, when a
// remainder is hidden behind the units).
constexpr int16_t kNarrowFace = 64;

// True when the font's files were loaded at start-up; false before the desktop is open
// (main thread).
bool FontAvailable(int16_t font);

// Every function below works on the current port (main thread).
void TextFont(int16_t font);
void TextSize(int16_t size);  // pixels
void TextFace(int16_t face);

// Draws at the pen's position (the baseline's left end) and moves the pen past the text.
void DrawString(std::string_view utf8);
int16_t StringWidth(std::string_view utf8);

struct FontInfo {
  int16_t ascent = 0;
  int16_t descent = 0;
  int16_t widMax = 0;
  int16_t leading = 0;
};
void GetFontInfo(FontInfo* info);

// Erases the box and draws the text word-wrapped from its top ("\r" and "\n" end a line), each
// line centred (kTextCentre) or flush left (kTextLeft), clipped to the box.
constexpr int16_t kTextLeft = 0;
constexpr int16_t kTextCentre = 1;
void TextBox(std::string_view utf8, const Rect& box, int16_t justification);
// The height TextBox needs for the text wrapped to `width` in a font, size and face; any port.
int16_t TextBoxHeight(std::string_view utf8, int16_t width, int16_t font, int16_t size, int16_t face);
