// The MIDI monitor line of the Status window (pane 37): the newest entry of the monitor ring.
#pragma once

#include <cstdint>

#include "midi/queues/MidiEvent.h"

// The read index before any message is shown.
constexpr int16_t kNoMonitorEntry = -4;

// The text of one entry: "System Excl." from 0xF0 on, else channel, kind and one or (with the
// flag) two data bytes; false, and nothing written, for a status below 0x80.
bool FormatMonitorEntry(const MidiEvent& e, char* out, int size);

// Main thread, the Status window being the current port.
// The newest entry (the one before the write index; the last slot just after a wrap) becomes
// the read index and is drawn.
void ShowLastMidiMessage();
// The entry at the read index again, or "No Midi Yet..." before any.
void RedrawMidiMonitorLine();
