// Reading the eight library files a Setup names: each file is found by its alias, by its
// remembered name (in the carried folder, in "Libraries" beside the Setup, beside the Setup) or
// by asking "Where is", and replaces its library. Main thread, engine stopped, libraries empty.
#pragma once

#include "data/libraries/LibraryKinds.h"
#include "platform/files/FileSpec.h"

// What a reader found. Whole: every record of the file is in the library. Partly: the file
// broke off or held a record no mend makes sense of; the library holds the records before it
// and `err` says why. Foreign: the file found holds no library of the kind. Missing: no file
// was found or chosen. After Foreign and Missing the library is empty and the slot names the
// file a save of this Setup makes.
enum class LibraryReadOutcome { Whole, Partly, Foreign, Missing };

struct LibraryRead {
  LibraryReadOutcome outcome = LibraryReadOutcome::Missing;
  int err = 0;
  FileSpec file;  // the file read (Whole, Partly) or found holding no library (Foreign)
};

LibraryRead ReadSetupLibrary(LibraryKind kind);
// True when the library was read whole (ReadSetupLibrary for one kind).
bool ReadSetupZoneLibrary();
bool ReadSetupEnvelopeLibrary();
bool ReadSetupPatternLibrary();
bool ReadSetupTableLibrary();
bool ReadSetupSampleLibrary();
bool ReadSetupMidiSnapshotLibrary();
bool ReadSetupControllerLibrary();
bool ReadSetupMidiProcessorLibrary();
