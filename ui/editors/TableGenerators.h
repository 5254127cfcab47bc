// The Table editor's generators on a working copy of a Table: n values v[0..n-1] of a 512-value
// block, with the editor's marks. No generator ever stores a value that is not finite.
#pragma once

#include <cstdint>

// v[i] = 127 i / (n - 1); with one value, v[0] = 0.
void RampUp(float* v, int32_t n);
// v[i] = 127 - 127 i / (n - 1); with one value, v[0] = 127.
void RampDown(float* v, int32_t n);
// A rise from 0 in steps of 128 / (n div 2), then a fall from 127, held to 0..127; an odd n
// keeps its last value, n = 1 changes nothing.
void Triangle(float* v, int32_t n);
// Fewer than two marks below n: whole numbers int(u / 512); else between each pair of
// consecutive marks s < e, v[k] = v[s] + u (v[e] - v[s]) / 65536 for k = s..e-1. `random`
// gives u, read as an unsigned 16-bit number, once per value written.
void Randomize(float* v, int32_t n, const uint8_t* marks, uint16_t (*random)());
// Fewer than two marks below n: the straight line from v[0] to v[n-1] (n = 1 leaves v[0]);
// else straight lines between each pair of consecutive marks, v[e] itself kept.
void Interpolate(float* v, int32_t n, const uint8_t* marks);
