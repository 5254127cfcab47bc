// The keys the program's dialog filters answer themselves: Return and Enter for the default
// button, Command-"." for Cancel.
#pragma once

#include <cstdint>

#include "platform/ui/events/Events.h"

// Main thread: true, with *itemHit set, when the event is a key-down (or auto-key) of one of
// the two keys.
bool DialogKeyHit(const EventRecord& event, int16_t okItem, int16_t cancelItem, int16_t* itemHit);
