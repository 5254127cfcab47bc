// The Sample Editor's selection dropped on a key of the Setup window: a new zone of the
// selection's region, named for its times, tuned to the key's pitch and mapped to the key.
// Main thread.
#pragma once

#include <cstdint>

// `pane` is the Setup window's key pane under the drop (3..63); another pane does nothing.
// With the Zone Library full: alert 26 and nothing else.
void NewZoneFromSelection(int16_t pane);
// The zone's name for a selection of `length` frames from `start`: "Rgn %3.1f > %3.1f" of both
// ends in seconds, cut to the 15 characters of the name field.
void NameZoneForSelection(char (&name)[16], int32_t start, int32_t length);
