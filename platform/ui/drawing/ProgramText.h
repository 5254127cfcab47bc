// The program's text is Mac Roman bytes; the layer shows it and moves it through the clipboard as
// UTF-8 with the coders the program installs (the typed-text encoder and the shown-text decoder).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The character a byte of program text shows as; without a decoder, bytes above 127 show as "?"
// (main thread).
using TextDecoder = char32_t (*)(uint8_t byte);
void SetShownTextDecoder(TextDecoder decoder);

// Main thread: program text as UTF-8, and UTF-8 as program text (characters the encoder cannot
// take become "?", as typed ones do).
std::string ProgramTextToUtf8(std::string_view programText);
std::string Utf8ToProgramText(std::string_view utf8);
