// Reading the eight library files a Setup names: each file is found by its alias, by its
// remembered name (in the carried folder, in "Libraries" beside the Setup, beside the Setup) or
// by asking "Where is", and replaces its library. Main thread, engine stopped, libraries empty.
#pragma once

#include "data/libraries/LibraryKinds.h"

// True when the library was read from a file of its kind. False: the caller builds the
// built-in library; the slot then names a file of this Setup that does not exist yet.
bool ReadSetupLibrary(LibraryKind kind);
bool ReadSetupZoneLibrary();
bool ReadSetupEnvelopeLibrary();
bool ReadSetupPatternLibrary();
bool ReadSetupTableLibrary();
bool ReadSetupSampleLibrary();
bool ReadSetupMidiSnapshotLibrary();
bool ReadSetupControllerLibrary();
bool ReadSetupMidiProcessorLibrary();
