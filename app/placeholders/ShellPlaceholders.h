// Placeholders of the shell's neighbours that start-up calls: the computer keyboard's MIDI
// map. Each records its call.
#pragma once

// Main thread.
void InitKeyboardMidiMap();
