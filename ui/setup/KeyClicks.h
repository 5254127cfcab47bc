// Clicks on the 61 keys of the Setup window (panes 3..63): a plain drag spreads the clicked
// key's zone over the keys dragged across, Command-click clears the key and silences it,
// Option-click plays the keys with the mouse, a double click opens the key's zone in the Zone
// editor. Each edits the selected layer of the shown Preset. Main thread.
#pragma once

// The click handler: reads gClickedPane, gClickModifiers and gDoubleClick.
void ClickSetupKey();
// Option-click: while the button is held, the key under the mouse sounds on the layer's
// channel with the velocity of the pointer's height in the key (0 at the top, near 127 at the
// bottom); every movement ends the note and starts the key under the mouse again.
void PlayKeysWithMouse();
