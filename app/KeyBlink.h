// The blinking of the key a zone search found: the search starts it, the periodic task steps it
// on its refresh ticks and draws the key through the Setup window's hook. Main thread only.
#pragma once

#include <cstdint>

constexpr int32_t kKeyBlinkSteps = 16;

struct KeyBlink {
  int32_t blink = 0;  // 1 while the key blinks
  int32_t lit = 0;    // the look of the next step
  int32_t count = 0;  // the steps taken
  int32_t key = 0;    // the found key, 0..127
};

extern KeyBlink gKeyBlink;

// Starts the blinking of `key` over from its first step.
void StartKeyBlink(int32_t key);
// One step: the key drawn lit or not, the look flipped and the step counted; after the 16th
// step the key is drawn as it stands and the blinking ends.
void StepKeyBlink();
