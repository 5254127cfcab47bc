// Drawing on the current port: pen and colours, rectangles, ovals, regions and lines in the
// copy, or, bic and XOR modes. XOR and invert are exact, so drawing twice restores the image.
#pragma once

#include <cstdint>

#include "platform/ui/drawing/Regions.h"
#include "platform/ui/UiTypes.h"

// Pen modes.
constexpr int16_t kSrcCopy = 0;
constexpr int16_t kSrcOr = 1;
constexpr int16_t kSrcXor = 2;
constexpr int16_t kSrcBic = 3;
constexpr int16_t kPatCopy = 8;
constexpr int16_t kPatOr = 9;
constexpr int16_t kPatXor = 10;
constexpr int16_t kPatBic = 11;

// Built-in pattern ids; the program registers its own beside them.
constexpr int16_t kBlackPattern = 0;
constexpr int16_t kDarkGrayPattern = 1;
constexpr int16_t kGrayPattern = 2;
constexpr int16_t kLightGrayPattern = 3;
constexpr int16_t kWhitePattern = 4;

// An 8 x 8 pattern: one byte per row, the high bit leftmost, 1 = fore colour (main thread).
bool RegisterPattern(int16_t id, const uint8_t rows[8]);

// Every function below draws on the current port (main thread).
void PenNormal();  // size 1 x 1, copy mode, black pattern
void PenSize(int16_t width, int16_t height);
void PenMode(int16_t mode);
void PenPatById(int16_t id);
void RGBForeColor(const RGBColor& c);
void RGBBackColor(const RGBColor& c);
void GetForeColor(RGBColor* c);
void GetBackColor(RGBColor* c);

void MoveTo(int16_t h, int16_t v);
void Move(int16_t dh, int16_t dv);
void LineTo(int16_t h, int16_t v);
void Line(int16_t dh, int16_t dv);
Point GetPen();

void EraseRect(const Rect& r);
void FrameRect(const Rect& r);
void PaintRect(const Rect& r);
void InvertRect(const Rect& r);
void FillRect(const Rect& r, int16_t patternId);

void EraseOval(const Rect& r);
void FrameOval(const Rect& r);
void PaintOval(const Rect& r);
void InvertOval(const Rect& r);

void EraseRgn(RgnHandle rgn);
void FrameRgn(RgnHandle rgn);
void PaintRgn(RgnHandle rgn);
void InvertRgn(RgnHandle rgn);
