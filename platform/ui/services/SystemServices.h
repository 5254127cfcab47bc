// The alert sound and the clipboard's text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

void SysBeep();  // main thread
// How many beeps sounded since start (main thread).
uint32_t SysBeepCount();

// The clipboard's text as UTF-8, and replacing it (main thread).
std::string GetClipboardText();
void SetClipboardText(std::string_view utf8);
