// The type-in of every value field: a text field in place with its own event loop, taking the
// keys its columns allow, ending on a commit key, a click outside or a learned MIDI message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/fields/FieldColumns.h"
#include "midi/queues/MidiEvent.h"

// The rules of a name field: refused characters and a length limit in characters.
struct NameRules {
  int16_t limit;  // < 0 counts as 0
};

// True for the characters a name never holds, because names are appended to menus.
bool IsRefusedNameCharacter(uint8_t c);

struct TypeInResult {
  std::string text;      // Mac Roman; for a name field already filtered and cut to its limit
  bool learned = false;  // a MIDI message closed the field; `text` is then empty
  MidiEvent message{};   // the learned message
};

// Main thread. Opens the field on `spot` holding `text` (Mac Roman), centred; a second click
// within a quarter of the double-click time places the caret, else all of it is selected.
// Runs until the field commits. With `learn`, MIDI learn is armed for the loop: a captured
// channel message closes the field, typing ends the learning, and learning is idle once the
// field has closed. A click outside commits and is put back in the queue; high-level events
// stay queued for the main loop; other events are taken and ignored.
TypeInResult RunTypeIn(const FieldSpot& spot, std::string_view text, const FieldColumns& columns,
                       const NameRules* name, bool learn);
