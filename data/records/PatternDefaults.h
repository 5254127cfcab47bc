// New Patterns, the default "Simple Pattern", and the run-time links of a Pattern: its element
// chain, each element's follower and the targets of its four controller maps.
#pragma once

#include <span>

#include "data/codecs/DecodeResult.h"
#include "data/records/PatternRecord.h"

// Entry x (0..127) of map slot k (0..3) in a new Pattern: 4x - 256, 4x, x and x / 127.
float NewPatternMapValue(int slot, int x);

// Makes `pattern` a new one-element Pattern named "Pattern Nr <number>" (number in three
// columns): offset 0, length 441, repeats 3, pitch 1, amplitude 1, pan 0.5, forward, following
// itself; maps without target, aimed at the first element, with the new-Pattern tables.
// Any chain the record held is not freed. Main thread.
void InitNewPattern(PatternRecord& pattern, int number);

// Makes Pattern 0 "Simple Pattern" as the only Pattern (gPatterns[0], gPatternCount 1) with its
// menu items. The Pattern library must be empty. When memory runs out the alert has been shown,
// the library stays empty and the result is false. Main thread.
bool CreateDefaultPattern();

// Hands a Pattern its further elements in chain order (as a library file stores them after the
// Pattern) and makes every link: see RebuildPatternLinks. The Pattern takes ownership: the
// elements beyond the tenth are freed, null entries skipped. Main thread, engine stopped or
// the Pattern not yet in the library.
DecodeResult LinkPatternChain(PatternRecord& pattern, std::span<PatternElement* const> further);

// Makes the Pattern whole again from its next links (at most ten elements): elements numbered
// 1..n in chain order, `last` on the final one only, `elementCount` = n; each follower is the
// element whose number was `followerNumber`, or the first element when no element has that
// number (a one-element Pattern thus follows itself), and `followerNumber` names it afterwards;
// then the controller-map targets. Each change is noted by its field name.
// Main thread, under gEngineLock or with the engine stopped.
DecodeResult RebuildPatternLinks(PatternRecord& pattern);

// Points each map at the element numbered `targetElementNumber` along the chain and at the
// current field of its parameter in it (float for pitch, amplitude and pan). A number of 0, or
// beyond the chain, means no target: number and parameter become 0, the target element is the
// first element (as in a new Pattern, so the editor always has an element to aim at) and the
// map writes into gPatternMapNoTarget. A parameter without field (0) also writes there.
// Main thread, under gEngineLock or with the engine stopped.
DecodeResult RebuildControllerMapTargets(PatternRecord& pattern);

// Aims one map by its targetElementNumber at chain[number - 1] (chain holds count >= 1
// elements in order), as RebuildControllerMapTargets does; false when the number names no
// element (the map is then without target). Main thread, on a map the audio thread cannot
// read yet, under gEngineLock or with the engine stopped.
bool AimControllerMap(PatternControllerMap& map, PatternElement* const* chain, int count);

// The current field of a map parameter (1..7) in an element; null for any other parameter.
void* ParameterField(PatternElement& e, int32_t parameter);

// Sets every element's current values back to its settings (all seven pairs), as when
// "Pattern select" loses its control. Main thread under gEngineLock, or the audio thread when a
// zone reset arrives by MIDI; never allocates or blocks.
void ResetPatternToSettings(PatternRecord& pattern) noexcept;
// The same for the chain that begins at `first` (null: nothing): at most 10 elements, up to and
// including the one marked last or the last one linked.
void ResetElementsToSettings(PatternElement* first) noexcept;

// Frees a Pattern with the elements chained after its first. Main thread, never while the audio
// thread can read the Pattern.
void FreePattern(PatternRecord* pattern);
