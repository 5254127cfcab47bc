// Command keys: a key typed with Command reaches the item whose key equivalent it is. Plain
// Command keys are the menus' own (SetItemCmd); those with Option or Control added are listed
// here, and Command-Control with a digit 1..9 selects that Environment.
#pragma once

#include <cstdint>

// Main thread: the key's menu command, when an enabled item has it; nothing otherwise.
void MenuKey(uint8_t key, uint16_t modifiers);
