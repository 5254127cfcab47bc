// The alert sound and the clipboard's text.
#pragma once

#include <string>
#include <string_view>

void SysBeep();  // main thread

// The clipboard's text as UTF-8, and replacing it (main thread).
std::string GetClipboardText();
void SetClipboardText(std::string_view utf8);
