// Sample files made by sox for the tests.
#pragma once

#include <string>

#include "tests/support/RunProgram.h"

// A 44,100 Hz 16-bit AIFF file of a 440 Hz sine, `frames` frames of `channels` channels, at
// `path`; false when sox could not make it. sox writes a few frames less than asked: tests
// read the length from the file's entry.
inline bool MakeSineAiff(const std::string& path, int frames, int channels) {
  return RunProgram({"sox", "-D", "-n", "-r", "44100", "-b", "16", "-c", std::to_string(channels), "-t", "aiff",
                     path, "synth", std::to_string(frames) + "s", "sine", "440"})
             .status == 0;
}
