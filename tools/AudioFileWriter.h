// Writing the rendered pair as a WAV (16-bit or 32-bit float) or AIFF (16-bit) file at 44.1 kHz.
#pragma once

#include <span>
#include <string>

#include "tools/RenderOptions.h"

// Main thread: writes interleaved stereo `samples` to `path` through a temporary file in the
// same folder, renamed over `path` once complete. False with a message when anything fails;
// nothing is then left behind.
bool WriteAudioFile(const std::string& path, OutputFormat format, std::span<const float> samples,
                    std::string& message);
