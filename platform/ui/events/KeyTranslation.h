// Translation of a key press into the character code, key code and modifier word of a key event,
// and the typed-text encoder that turns other characters into the program's Mac Roman.
#pragma once

#include <cstdint>

// Toolbox modifier bits for the toolkit's modifier flags; the one table that maps a PC
// keyboard's Control to Command and Alt to Option lives in KeyTranslation.cpp (main thread).
uint16_t TranslateModifiers(uint32_t toolkitModifiers, bool capsLock);

// The character code of a key: arrows 28 to 31, Return 13, Enter 3, Backspace 8, Tab 9, Esc 27,
// forward delete 127, Option-space 202, letters upper-case with Shift or Caps Lock, other
// characters through the text encoder; 0 for keys that type nothing (main thread).
uint8_t TranslateKey(int toolkitKey, char32_t typed, uint16_t modifiers);

// The program installs the encoder of typed characters beyond ASCII (Mac Roman); without one
// such a character types "?" (main thread).
using TextEncoder = uint8_t (*)(char32_t c);
void SetTypedTextEncoder(TextEncoder encoder);
TextEncoder TypedTextEncoder();
