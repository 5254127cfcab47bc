// Drop cursors drawn by code: a filled arrow-head box for "can drop", a crossed box for "cannot".
#include "app/placeholders/PlaceholderCursors.h"

#include <cstdint>

#include "platform/ui/drawing/Cursors.h"

namespace {

constexpr int kSize = 16;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// Sets every one of the 256 pixels, row by row, so nothing of an earlier drawing remains when the
// same buffer is used again.
void DrawCursor(uint32_t (&pixels)[kSize * kSize], bool crossed) {
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const bool border = x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1;
      // Both diagonals: row 3 is black at x = 3 and x = 12.
      const bool cross = crossed && (x == y || x == kSize - 1 - y);
      // A solid 8 x 8 block, 4 to 11 on both axes.
      const bool fill = !crossed && x > 3 && x < 12 && y > 3 && y < 12;
      pixels[y * kSize + x] = border || cross || fill ? kBlack : kWhite;
    }
  }
}

}  // namespace

void RegisterDropCursors() {
  uint32_t pixels[kSize * kSize];
  DrawCursor(pixels, false);
  RegisterCursor(kCanDropCursor, pixels, kSize, kSize, 8, 8);
  DrawCursor(pixels, true);
  RegisterCursor(kCannotDropCursor, pixels, kSize, kSize, 8, 8);
}
