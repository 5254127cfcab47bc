// The keyboard map dialog: per key of the computer keyboard its channel, note and velocity,
// dragged or typed between the key's limits, and its latch and repeat flags.
#pragma once

#include <cstdint>

#include "platform/ui/controls/Dialogs.h"
#include "platform/ui/events/Events.h"

constexpr int16_t kKeyMapOkItem = 2;
constexpr int16_t kKeyMapCancelItem = 3;

// The items of key k (0..35, as KeyboardMidiKey numbers them): field f is 0 channel, 1 note,
// 2 velocity.
int16_t KeyMapNumberItem(int k, int f);
int16_t KeyMapLatchItem(int k);
int16_t KeyMapRepeatItem(int k);

// The dialog's items and place, as it is made.
const DialogDefinition& KeyboardMapDialog();

// Main thread: the Settings menu's command. OK (or item 1) keeps the edits, which mark the Setup
// changed; Cancel puts the whole map back as it was, byte for byte, and the Setup's changed flag.
void RunKeyboardMidiMapDialog();
// Main thread: the dialog's filter: OK and Cancel tracked, numbers edited, flags flipped. Return
// and Enter hit OK, Esc and Command-"." Cancel, as the dialog's default and cancel items.
bool KeyboardMidiMapFilter(DialogRef dialog, EventRecord& event, int16_t* itemHit);
