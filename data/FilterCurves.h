// The filter coefficient curves: entry i gives the coefficient of a zone's filter frequency
// or Q setting i (0..99). Built at start-up.
#pragma once

extern float gFilterFreqCurve[100];
extern float gFilterQCurve[100];
