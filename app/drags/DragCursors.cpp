// The drag cursors' images: 16 by 16 pictures, '#' black, '.' white, anything else clear.
#include "app/drags/DragCursors.h"

#include <cstdint>

#include "platform/ui/drawing/Cursors.h"

namespace {

// Turns drawings made of text into 32-bit pixels and registers each as a cursor under its id.
// RegisterDragCursors walks the image table, converts every character through PixelOf and passes
// the result on with its hot spot. The drag trackers pick these cursors by id, so registration has
// to come before the first drag.
constexpr int kSize = 16;

// An image needs exactly 16 rows of at least 16 characters: the conversion reads rows[y][x] up to
// index 15 without checking, so a missing row or a short string would be read out of bounds.
struct CursorImage {
  int id;
  // Counted from the top left corner, starting at 0, horizontal first. The cross hair's 7, 7 is
  // the single white dot in its middle, and the I-beam's 6, 8 lies on the white line of its stem.
  int16_t hotH, hotV;
  const char* rows[kSize];
};

// The arrow with a stop sign beside it, and the arrow over a box it drops into.
constexpr CursorImage kImages[] = {
    {kCannotDropCursor, 1, 1,
     {"#               ", "##              ", "#.#             ", "#..#            ", "#...#           ",
      "#....#   ####   ", "#.....# #....#  ", "#..#### #.##.#  ", "#.#    #.#..#.# ", "##     #..#.#.# ",
      "#      #.#..#.# ", "       #.##..#.#", "        #....#  ", "         ####   ", "                ",
      "                "}},
    {kCanDropCursor, 1, 1,
     {"#               ", "##              ", "#.#             ", "#..#            ", "#...#           ",
      "#....#          ", "#.....#         ", "#..####         ", "#.#  ########## ", "##   #........# ",
      "#    #.######.# ", "     #.#    #.# ", "     #.#    #.# ", "     #.######.# ", "     #........# ",
      "     ########## "}},
    {kOpenHandCursor, 8, 8,
     {"       ##       ", "   ## #..###    ", "  #..##..#..#   ", "  #..##..#..# # ", "   #..#..#..##.#",
      "   #..#..#..#..#", " ## #.......#..#", "#..##..........#", "#...#.........# ", " #............# ",
      "  #...........# ", "  #..........#  ", "   #.........#  ", "    #.......#   ", "     #......#   ",
      "     #......#   "}},
    {kClosedHandCursor, 8, 8,
     {"                ", "                ", "                ", "    ## ## ##    ", "   #..#..#..##  ",
      "   #.........#.#", "    #..........#", "   ##..........#", "  #............#", "  #...........# ",
      "  #...........# ", "   #..........# ", "    #........#  ", "     #.......#  ", "     #.......#  ",
      "                "}},
    {kZoomInCursor, 6, 6,
     {"   #####        ", "  #.....#       ", " #...#...#      ", "#....#....#     ", "#....#....#     ",
      "#.#######.#     ", "#....#....#     ", "#....#....#     ", " #...#...#      ", "  #.....###     ",
      "   #####.###    ", "         ###    ", "          ###   ", "           ###  ", "            ### ",
      "             ## "}},
    {kZoomOutCursor, 6, 6,
     {"   #####        ", "  #.....#       ", " #.......#      ", "#.........#     ", "#.........#     ",
      "#.#######.#     ", "#.........#     ", "#.........#     ", " #.......#      ", "  #.....###     ",
      "   #####.###    ", "         ###    ", "          ###   ", "           ###  ", "            ### ",
      "             ## "}},
    {kCrossHairCursor, 7, 7,
     {"       #        ", "       #        ", "       #        ", "       #        ", "       #        ",
      "                ", "                ", "#####  .  ##### ", "                ", "                ",
      "       #        ", "       #        ", "       #        ", "       #        ", "       #        ",
      "                "}},
    {kIBeamCursor, 6, 8,
     {"  ###   ###     ", "  #..#.#..#     ", "   ###.###      ", "     #.#        ", "     #.#        ",
      "     #.#        ", "     #.#        ", "     #.#        ", "     #.#        ", "     #.#        ",
      "     #.#        ", "     #.#        ", "     #.#        ", "   ###.###      ", "  #..#.#..#     ",
      "  ###   ###     "}},
};

// The top byte is the opacity: '#' gives opaque black and '.' opaque white, while 0 is fully
// transparent. A mistyped character therefore shows up as a hole in the cursor.
uint32_t PixelOf(char c) {
  if (c == '#') return 0xFF000000u;
  if (c == '.') return 0xFFFFFFFFu;
  return 0;
}

}  // namespace

void RegisterDragCursors() {
  for (const CursorImage& image : kImages) {
    uint32_t pixels[kSize * kSize];
    // Rows are stored one after another from the top. The cross hair's dot at x 7, y 7 lands at
    // index 7 * 16 + 7 = 119.
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) pixels[y * kSize + x] = PixelOf(image.rows[y][x]);
    // The narrowing is exact for the ids in use, 132 to 139; a new id must also fit in 16 bits.
    RegisterCursor(static_cast<int16_t>(image.id), pixels, kSize, kSize, image.hotH, image.hotV);
  }
}
