// The alert sound and the clipboard's text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Main thread: the alert sound; `duration` is in ticks, as callers give it (the desktop's own
// beep has one length, so it is only recorded).
void SysBeep(int16_t duration);
// How many beeps sounded since start, and the duration the last one was given (0 before any).
uint32_t SysBeepCount();
int16_t SysBeepLastDuration();

// The clipboard's text as UTF-8, and replacing it (main thread).
std::string GetClipboardText();
void SetClipboardText(std::string_view utf8);
