// The references to Tables held by zones, Controllers and Midi Processors: whether a Table is
// in use, the question before a used Table is cut, and the renumbering after a Cut. Main
// thread, every function.
#pragma once

#include <cstdint>

// Whether some record refers to Table `number` (1-based): a zone in any of its 24 Table
// numbers, a modulator as its wave Table (waveform Table only), rate curve or table-select
// curve, a Midi Processor as its note-side or controller-side Table. Numbers of 0 or less count
// as used.
bool IsTableUsed(int32_t number);
// Before Table `number` is cut: question 34, 35 or 36 for the first kind of user found (zones,
// then Controllers, then Midi Processors); true for "Remove", and true without a question when
// nothing uses it.
bool ConfirmRemoveUsedTable(int32_t number);
// Under gEngineLock, after the Table at 0-based `cut` left gTables and the ones above it moved
// down: every Table number above the cut one goes down by one in every zone (but the unused
// number), Controller and Midi Processor, and the pointer behind it is fetched again from the
// new number (0 is the Default Table); -2, -1 and 0 never change. A Controller's built-in
// shape (waveforms other than Table) stays; only its number follows.
void RenumberTablesHeld(int32_t cut);
