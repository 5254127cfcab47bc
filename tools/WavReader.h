// Reading the renderer's input file: a RIFF WAVE of 16-bit PCM at 44.1 kHz, mono or stereo,
// with every chunk size and count checked against the file before it is used.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Main thread: the sound of a WAV image as interleaved stereo floats, s / 32768 (a mono file
// on both channels). False with a message saying what is wrong; `stereo` is then unchanged.
bool ReadWavImage(std::span<const uint8_t> image, std::vector<float>& stereo,
                  std::string& message);
