// The built-in Tables. Their values live in static storage, 512 floats each like every library
// Table, so a reader can treat them as any Table; the shapes use the first 16 and hold 0 beyond.
#include "data/records/BuiltinTables.h"

#include "data/codecs/MacRoman.h"
#include "data/records/Random.h"

namespace {

constexpr int kShapeLength = 16;

float gDefaultValues[kTableValueCount];
float gSineShapeValues[kTableValueCount];
float gSawShapeValues[kTableValueCount];
float gSquareShapeValues[kTableValueCount];
float gRandomShapeValues[kTableValueCount];

}  // namespace

TableRecord gDefaultTable = {{}, 128, gDefaultValues};
TableRecord gSineShapeTable = {{}, kShapeLength, gSineShapeValues};
TableRecord gSawShapeTable = {{}, kShapeLength, gSawShapeValues};
TableRecord gSquareShapeTable = {{}, kShapeLength, gSquareShapeValues};
TableRecord gRandomShapeTable = {{}, kShapeLength, gRandomShapeValues};

void BuildBuiltinTables() {
  SetField(gDefaultTable.name, "Default Table");
  gDefaultTable.length = 128;
  for (int i = 0; i < kTableValueCount; ++i) gDefaultValues[i] = static_cast<float>(i);

  // "Sine" is a triangle: up in steps of 16 to 112, then 127, then down in steps of 16 to 15.
  for (int i = 0; i < kShapeLength; ++i)
    gSineShapeValues[i] = static_cast<float>(i < 8 ? 16 * i : 127 - 16 * (i - 8));
  for (int i = 0; i < kShapeLength; ++i) gSawShapeValues[i] = static_cast<float>(8 * i);
  // Drawn before "Square" and before the generator is seeded from the clock, so the values
  // follow from the generator's starting state.
  for (int i = 0; i < kShapeLength; ++i)
    gRandomShapeValues[i] = static_cast<float>(int32_t{Random()} + 32768) / 512.0f;
  for (int i = 0; i < kShapeLength; ++i) gSquareShapeValues[i] = i < 8 ? 0.0f : 127.0f;
}
