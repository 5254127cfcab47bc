// The program's 16-bit random numbers (zone ids, new Envelope settings, random Tables).
// Main thread only; the seed is set from the clock at start-up and by tests.
#pragma once

#include <cstdint>

// A random 16-bit number, sign-extended (-32768..32767).
int16_t Random();
void SetRandomSeed(uint32_t seed);
