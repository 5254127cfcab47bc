// The 16 Voice Layer buttons: a click selects the layer, a button held for 0.4 s also offers
// the layer's MIDI channel.
#pragma once

// Click handler of panes 76..91, and of two typed digits (gClickedPane holds the button).
void SelectVoiceLayer();
