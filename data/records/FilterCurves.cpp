// The two filter curves, each in two straight pieces, computed in double and stored as float.
#include "data/records/FilterCurves.h"

float gFilterFreqCurve[100];
float gFilterQCurve[100];

void BuildFilterCurves() {
  for (int i = 0; i < 100; ++i) {
    const double freq = i < 50 ? i / 350.0 + 0.001 : (i - 50) / 250.0 + 0.142;
    const double q = i < 50 ? i / 250.0 + 0.7 : (i - 50) / 500.0 + 0.9;
    gFilterFreqCurve[i] = static_cast<float>(freq);
    gFilterQCurve[i] = static_cast<float>(q);
  }
}
