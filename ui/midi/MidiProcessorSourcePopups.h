// The Midi Processor editor's three message fields: a held press pops up the sources (panes 10
// and 19, MENU 174) or the outputs (pane 20, MENU 175); a quick click types the source in with
// MIDI learn armed. Each takes an undo image first and writes the code with the status and
// first data byte it stands for in one hold of gEngineLock; an entry the field does not take
// leaves it as it was. Main thread.
#pragma once

#include <cstdint>

// Pane 10 (the note side's output) or 19 (the controller side's input); `code` is the one shown.
void ChooseMidiSourcePopup(int16_t pane, int32_t code);
// Pane 20: the controller side's output.
void ChooseTriggerPopup();
