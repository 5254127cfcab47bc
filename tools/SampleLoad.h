// A sample file for the renderer's Sample Buffer: checked as the program checks the files it
// takes, then read into the buffer at a chosen frame. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "data/samples/SampleFiles.h"

// The file at `path` (relative to the current folder, or absolute) when the program would take
// it. False with the message the program shows for a refused file, or "cannot read" when it
// cannot be opened at all.
bool CheckSampleFile(const std::string& path, SampleFileInfo& info, std::string& message);

// Engine stopped: reads the checked file into the Sample Buffer from `frame` on, a mono file on
// both channels; frames past the buffer's end are left out. `loaded` is the frames written.
// False with a message when the file cannot be read.
bool LoadSampleFile(const SampleFileInfo& info, int32_t frame, int32_t& loaded,
                    std::string& message);
