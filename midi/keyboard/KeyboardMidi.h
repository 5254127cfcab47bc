// The computer keyboard as a MIDI keyboard: while Caps Lock is down the letters and digits play
// the notes of gKeyboardMap through PostNote, latching and repeating as each key's flags say.
#pragma once

#include <cstdint>

#include "platform/ui/events/Events.h"

// Main thread: 1 while the computer keyboard plays notes (Caps Lock down).
extern int32_t gKeyboardMidiMode;

// Main thread, start-up: the default map (letters from note 48, digits from 36, channel 1,
// velocity 127, letters latching) and the clearing of latches that ResetVoices runs.
void InitKeyboardMidiMap();
// The key index of a typed character: 0..25 for 'A'..'Z', 26..35 for '0'..'9', -1 for any
// other character.
int KeyboardMidiKey(uint8_t c);

// Main thread, every function below; characters that are no key of the map are ignored.
// A key pressed in the mode: a note-on, or for a latch key every other press its end.
void KeyboardMidiKeyDown(uint8_t c);
// A key-up of the event loop: in the mode, a key without latch ends its note.
void KeyboardMidiKeyUp(const EventRecord& event);
// An auto-key of the event loop: in the mode and without Command, a repeating key ends its note
// and presses again.
void HandleAutoKey(const EventRecord& event);
// The key's note with velocity 0: the note it started, or its mapped one when none.
void KeyboardMidiNoteOff(uint8_t c);
// The periodic task's Caps Lock step. Leaving the mode ends the notes of the keys without latch
// that are still down, whose key-ups the mode no longer takes.
void SetKeyboardMidiMode(int32_t on);
// ResetVoices' clearing: no key is latched any more.
void ClearKeyboardMidiLatches();
