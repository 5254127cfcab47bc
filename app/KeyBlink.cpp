// The found key's blinking.
#include "app/KeyBlink.h"

#include "app/windows/SetupWindowHooks.h"

// Alternates the found key between its two looks, one step per call, until sixteen steps are done.
KeyBlink gKeyBlink;

void StartKeyBlink(int32_t key) {
  gKeyBlink.key = key;
  gKeyBlink.blink = 1;
  gKeyBlink.count = 0;
}

void StepKeyBlink() {
  if (gKeyBlink.blink == 0) return;
  void (*draw)(int32_t, int32_t) = gSetupWindowHooks.drawFoundKey;
  // Without a hook nothing is drawn, but the steps still count.
  if (draw != nullptr) draw(gKeyBlink.key, gKeyBlink.lit);
  gKeyBlink.lit = gKeyBlink.lit != 0 ? 0 : 1;
  if (++gKeyBlink.count < kKeyBlinkSteps) return;
  if (draw != nullptr) draw(gKeyBlink.key, kFoundKeyAsItStands);
  gKeyBlink.blink = 0;
}
