// Writing the rendered pair as a WAV (16-bit or 32-bit float) or AIFF (16-bit) file at 44.1 kHz.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "tools/RenderOptions.h"

// Main thread: writes interleaved stereo `samples` to `path` (relative to the current folder,
// or absolute) through the files layer's safe replace: a temporary file in the same folder,
// exchanged with `path` once complete. False with a message when anything fails; nothing is
// then left behind and an existing file keeps its content.
bool WriteAudioFile(const std::string& path, OutputFormat format, std::span<const float> samples,
                    std::string& message);

// Main thread: the same for interleaved stereo 16-bit samples, written unchanged as a WAV.
bool WriteWav16File(const std::string& path, std::span<const int16_t> samples,
                    std::string& message);
