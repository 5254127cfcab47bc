// The titles of the save dialogs (string list 200), by prompt item.
#pragma once

#include <string_view>

constexpr int kPromptLoadLibrary = 2;
constexpr int kPromptAddSampleFiles = 3;
constexpr int kPromptSetup = 4;
constexpr int kPromptSelection = 5;
constexpr int kPromptSampleBuffer = 6;
constexpr int kPromptRecording = 7;
constexpr int kPromptOutputBuffer = 8;
constexpr int kPromptLibrary = 9;

// The title of a prompt item; empty for an item without a text.
std::string_view FilePromptText(int item);
