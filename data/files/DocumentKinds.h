// What a file handed to the program is, as far as opening it goes: a Setup to read, or a file of
// one of the program's other kinds, which an open passes over. Main thread only.
#pragma once

#include "platform/files/FileSpec.h"

// True for a library file (its magic), a sample file (AIFF or WAVE content), a file whose
// sidecar gives another type than a Setup's, and the preferences file. Every other file is read
// as a Setup, whose version check refuses what is not one.
bool IsOtherProgramDocument(const FileSpec& file);
