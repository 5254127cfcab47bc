// The three keyboard scalings of the selected Voice Layer (the K, N and U keys): each asks
// first and changes the layer's 128 key pitches only on "Yes". All three give key 60 the pitch
// 6000 cents, the zone's recorded pitch.
#pragma once

void SetQuartertoneScale();  // 3000 + 50 k cents
void SetChromaticScale();    // 100 k cents
void SetUnisonScale();       // 6000 cents on every key
