// Changes of a Pattern while its voices play: a new element chain and maps made aside and put
// in place in one short hold of gEngineLock with every voice's element copy re-aimed, the
// elements let go freed after; and the single field writes of the editor under the lock.
#pragma once

#include <cstdint>

#include "data/records/PatternRecord.h"

// A Pattern's elements and maps by value: whole 140-byte elements in chain order (the first
// `count` used) and whole 612-byte maps.
struct PatternImage {
  int32_t count;
  PatternElement elements[kMaxPatternElements];
  PatternControllerMap maps[kPatternMapCount];
};

// Where the elements of the old chain went: place[p] is the new chain place (1-based) of the
// element that stood at old place p + 1, 0 when it was let go. A voice's element copy of a
// kept element takes that element's new links; the links of a copy of an element let go are
// moved one by one, a link to a kept element to its new place, a link to one let go to
// `goneFollower` (follower) or `goneNext` (next, 0 for none).
struct ChainRemap {
  int8_t place[kMaxPatternElements];
  int8_t goneFollower;
  int8_t goneNext;
};

// Main thread: the image of a Pattern, from the first element along the next links until
// the one marked last or ten elements; count is the number copied. Copied in one short hold
// of gEngineLock, since playback writes into the elements and the maps' targets.
void TakePatternImage(const PatternRecord& pattern, PatternImage& image);

// Each element keeps its chain place; those beyond `newCount` are let go, their links going
// to the first element (follower) and to none (next).
ChainRemap RemapByNumber(int newCount);

// Main thread: makes the Pattern what the image says: `count` (1..10) elements in its order,
// numbered 1..count, the last flag and no next link on the last only; each follower is the
// element its follower number names, the first element when it names none, and the number
// names it afterwards; the maps aimed by their element numbers. The further elements are new
// blocks filled aside; then, in one hold of gEngineLock, the first element and the maps are
// written, the count set and every voice's element copy whose follower or next is an element
// of the old chain re-aimed through `remap` (see ChainRemap); the old further elements are freed after the hold.
// False, with the Pattern untouched and nothing shown, when memory for the elements ran out
// or the count is outside 1..10.
bool PublishPatternImage(PatternRecord& pattern, const PatternImage& image, const ChainRemap& remap);

// Main thread: one parameter pair of an element written, current and set value, under
// gEngineLock.
void WriteElementPair(int32_t& current, int32_t& setting, int32_t value);
void WriteElementPair(float& current, float& setting, float value);

// Main thread: map k of the Pattern replaced by `map` (its target already aimed into this
// Pattern's chain) under gEngineLock.
void PublishControllerMap(PatternRecord& pattern, int k, const PatternControllerMap& map);
