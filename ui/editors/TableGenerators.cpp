// The generators' formulas.
#include "ui/editors/TableGenerators.h"

#include <algorithm>

#include "data/records/TableRecord.h"

namespace {

// The marked indexes below n, in order; `out` has room for n.
int32_t MarkedIndexes(const uint8_t* marks, int32_t n, int32_t* out) {
  int32_t count = 0;
  for (int32_t i = 0; i < n; ++i)
    if (marks[i] != 0) out[count++] = i;
  return count;
}

}  // namespace

void RampUp(float* v, int32_t n) {
  // A single value would make n - 1 zero in the division below.
  if (n == 1) {
    v[0] = 0.0f;
    return;
  }
  for (int32_t i = 0; i < n; ++i) v[i] = static_cast<float>(127.0 * i / (n - 1));
}

void RampDown(float* v, int32_t n) {
  if (n == 1) {
    v[0] = 127.0f;
    return;
  }
  for (int32_t i = 0; i < n; ++i) v[i] = static_cast<float>(127.0 - 127.0 * i / (n - 1));
}

void Triangle(float* v, int32_t n) {
  const int32_t half = n / 2;
  if (half == 0) return;
  // With n = 8, half is 4 and the step 32: the rise is 0, 32, 64, 96 and the fall 127, 95, 63, 31.
  const double step = 128.0 / half;
  // Held to 0..127: from n = 256 on, the rise's end passes 127 and the fall's end drops below 0.
  for (int32_t i = 0; i < half; ++i) {
    v[i] = static_cast<float>(std::min(i * step, 127.0));
    v[half + i] = static_cast<float>(std::max(127.0 - i * step, 0.0));
  }
}

void Randomize(float* v, int32_t n, const uint8_t* marks, uint16_t (*random)()) {
  int32_t marked[kTableValueCount];
  // `marked` has room for 512 indexes, so a larger n is treated as having no marks.
  const int32_t count = n <= kTableValueCount ? MarkedIndexes(marks, n, marked) : 0;
  if (count < 2) {
    // The integer division maps 0..65535 to 0..127.
    for (int32_t i = 0; i < n; ++i) v[i] = static_cast<float>(random() / 512);
    return;
  }
  for (int32_t m = 0; m + 1 < count; ++m) {
    const int32_t s = marked[m];
    const int32_t e = marked[m + 1];
    // Both ends are read before the loop overwrites v[s]. v[e] is still unchanged when the next
    // pair starts from it, as this loop stops before e.
    const double a = v[s];
    const double d = v[e] - a;
    for (int32_t k = s; k < e; ++k) v[k] = static_cast<float>(a + random() * d / 65536.0);
  }
}

void Interpolate(float* v, int32_t n, const uint8_t* marks) {
  int32_t marked[kTableValueCount];
  const int32_t count = n <= kTableValueCount ? MarkedIndexes(marks, n, marked) : 0;
  if (count < 2) {
    if (n < 2) return;
    const double first = v[0];
    const double d = v[n - 1] - first;
    for (int32_t i = 0; i < n; ++i) v[i] = static_cast<float>(first + i * d / (n - 1));
    return;
  }
  for (int32_t m = 0; m + 1 < count; ++m) {
    const int32_t s = marked[m];
    const int32_t e = marked[m + 1];
    const double a = v[s];
    const double d = v[e] - a;
    // Marks at 10 and 14 with values 0 and 100 give 0, 25, 50, 75, and index 14 keeps 100. Marked
    // indexes rise strictly, so e - s is never 0.
    for (int32_t k = s; k < e; ++k) v[k] = static_cast<float>(a + (k - s) * d / (e - s));
  }
}
