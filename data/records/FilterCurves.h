// The filter curves: a zone's filter frequency or Q setting 0..99 picks its coefficient here.
// Built once at start-up, read-only afterwards (the audio thread reads them).
#pragma once

extern float gFilterFreqCurve[100];
extern float gFilterQCurve[100];

// Fills both curves; main thread, at start-up before audio runs.
void BuildFilterCurves();
