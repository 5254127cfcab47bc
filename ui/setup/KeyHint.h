// The key hint of pane 102: the name and number of the key a drag over the keyboard is on.
// Main thread, drawing into the Setup window.
#pragma once

#include <cstdint>

extern int32_t gKeyHintShown;  // 1 while a drag has written a key hint into pane 102

// "%s   %d " with the key's name and number, centred and framed, in plain Helvetica 10.
void ShowKeyHint(int32_t key);
// Lets the next update take the hint away.
void HideKeyHint();
