// Command keys: a key typed with Command reaches the item whose key equivalent it is. Plain
// Command keys are the menus' own (SetItemCmd); those with Option or Control added are listed
// here, and Command-Control with a digit selects an Environment (0 resets the window positions).
#pragma once

#include <cstdint>

// Main thread: the key's menu command, when an enabled item has it; nothing otherwise.
void MenuKey(uint8_t key, uint16_t modifiers);
