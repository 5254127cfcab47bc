// Puts the elements of a Pattern back to their edited settings, as when control of
// "Pattern select" is removed. Main thread, or the audio thread under gEngineLock.
#pragma once

struct PatternRecord;

// Along the chain from the first element (at most 10, up to the one marked last), each current
// value takes its setting: offset, length, repeats, pitch, amplitude, pan and direction.
void ResetPatternElements(PatternRecord& pattern) noexcept;
