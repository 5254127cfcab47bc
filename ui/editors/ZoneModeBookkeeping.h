// What a zone's type and play mode changes keep up to date beyond the zone: the bullets of the
// Envelope and Pattern Library rows, and the Pattern a pattern mode plays. Main thread.
#pragma once

#include <cstdint>

struct ZoneRecord;

struct ZoneEnvelopeIndexes {
  int32_t index[4];  // amplitude, filter frequency, filter Q, wave mix
};

ZoneEnvelopeIndexes EnvelopeIndexesOf(const ZoneRecord& zone);
// After a type change: with `play` false, each of the Envelopes no Play zone uses any more loses
// its bullet; with `play` true, each now used gets it. Indexes outside the library are skipped.
void MarkEnvelopeRows(const ZoneEnvelopeIndexes& envelopes, bool play);

// The Pattern Library row of the 0-based Pattern: "\xa5 name" with the bullet, "  name" without.
void MarkPatternRow(int32_t pattern, bool used);
// The zone plays the 1-based Pattern `number` (existing) from its first element; with `live`
// its sounding voices take that element at once.
void WriteZonePattern(ZoneRecord& zone, int32_t number, bool live);

// Writes play mode `mode` (setting and run-time mode) in one hold of gEngineLock: leaving a
// pattern mode lets go of the Pattern, entering one takes Pattern 1. Entering a pattern mode
// with an empty Pattern Library is refused with a beep; false then.
bool ChangePlayMode(ZoneRecord& zone, int32_t old, int32_t mode);
