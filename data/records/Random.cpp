// A minimal-standard multiplicative generator; its 16 low bits are the random number.
#include "data/records/Random.h"

namespace {
uint32_t gRandomSeed = 1;
}

void SetRandomSeed(uint32_t seed) {
  // The generator's state must stay in 1..2^31-2.
  seed %= 2147483647u;
  gRandomSeed = seed == 0 ? 1 : seed;
}

int16_t Random() {
  gRandomSeed = static_cast<uint32_t>((uint64_t{gRandomSeed} * 16807u) % 2147483647u);
  return static_cast<int16_t>(gRandomSeed & 0xFFFF);
}
