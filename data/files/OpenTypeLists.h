// The file kinds each open dialog accepts ('open' lists). Linux files carry no type, so a
// chosen file is checked by what it holds after the choice. Main thread only.
#pragma once

#include "platform/files/FileSpec.h"

constexpr int kOpenSetupFiles = 128;
constexpr int kOpenLibraryFiles = 129;
constexpr int kOpenSampleFiles = 130;
constexpr int kOpenZones = 133;
constexpr int kOpenEnvelopes = 134;
constexpr int kOpenPatterns = 135;
constexpr int kOpenTables = 136;
constexpr int kOpenSamples = 137;
constexpr int kOpenControllers = 138;
constexpr int kOpenMidiProcessors = 139;
constexpr int kOpenMidiSnapshots = 140;

// True when the file is of a kind the list accepts: a Setup by its version word, a library file
// by its magic, a sample file by its type (sidecar or AIFF content). An unknown list accepts
// nothing.
bool FileFitsOpenList(int openResourceId, const FileSpec& file);
