// The key and key-pitch field table. Columns are given inclusive, so neighbouring keys share
// no gap and leave none; the upper parts and black keys span y 80..119, the lower parts of the
// white keys y 120..137.
#include "ui/setup/KeyGeometry.h"

namespace {

constexpr int16_t kOctaveWidth = 77;
constexpr int16_t kKeysTop = 80;
constexpr int16_t kLowerTop = 120;
constexpr int16_t kKeysBottom = 138;

struct OctaveKey {
  int16_t upperFirst, upperLast;  // inclusive columns of the upper part (the whole black key)
  int16_t lowerFirst, lowerLast;  // inclusive columns of the lower part; 0, -1 for a black key
  bool black;
};

constexpr OctaveKey kOctave[12] = {
    {46, 52, 46, 56, false},  {53, 58, 0, -1, true},    {59, 65, 57, 67, false},
    {66, 71, 0, -1, true},    {72, 78, 68, 78, false},  {79, 85, 79, 89, false},
    {86, 91, 0, -1, true},    {92, 97, 90, 100, false}, {98, 103, 0, -1, true},
    {104, 109, 101, 111, false}, {110, 115, 0, -1, true}, {116, 122, 112, 122, false},
};

constexpr Rect kTopC = {kKeysTop, 431, kKeysBottom, 441};

// Field i's top-left corner: white keys on the lower row, black keys on the upper one.
constexpr int16_t kFieldLeft[12] = {49, 78, 104, 149, 168, 223, 254, 283, 321, 342, 386, 400};
constexpr int16_t kFieldTop[12] = {123, 83, 123, 83, 123, 123, 83, 123, 83, 123, 83, 123};
constexpr int16_t kFieldWidth = 38;
constexpr int16_t kFieldHeight = 12;

}  // namespace

KeyShape KeyShapeOf(int16_t pane) {
  const int index = pane - 3;
  if (index < 0 || index > 60) return KeyShape{};
  if (index == 60) return KeyShape{kTopC, Rect{}, false};
  const int d = kOctaveWidth * (index / 12);
  const OctaveKey& k = kOctave[index % 12];
  KeyShape shape;
  shape.black = k.black;
  shape.upper = MakeRect(k.upperFirst + d, kKeysTop, k.upperLast + d + 1, kLowerTop);
  if (!k.black) shape.lower = MakeRect(k.lowerFirst + d, kLowerTop, k.lowerLast + d + 1, kKeysBottom);
  return shape;
}

Rect PitchFieldRect(int32_t field) {
  if (field < 0 || field > 11) return Rect{};
  return MakeRect(kFieldLeft[field], kFieldTop[field], kFieldLeft[field] + kFieldWidth,
                  kFieldTop[field] + kFieldHeight);
}
