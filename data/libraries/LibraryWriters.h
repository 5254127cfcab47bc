// Saving library files: the eight writers (to the file of gWorkingFileReply, which then
// becomes the library's reference), the Save As commands, the in-place savers (to the file the
// reference names) and the naming of library files after the Setup. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "data/libraries/LibraryKinds.h"

// 0 or the result of the first step that failed; on failure the target, the reference slot
// and the folder are as they were. With the reply's replacing flag the file is replaced
// through a temporary file (and created when it does not exist); without it the file is
// created and an existing one is -48.
int WriteLibraryFile(LibraryKind kind);
int WriteZoneLibraryFile();
int WriteEnvelopeLibraryFile();
int WritePatternLibraryFile();
int WriteTableLibraryFile();
int WriteControllerLibraryFile();
int WriteSampleLibraryFile();
int WriteMidiProcessorLibraryFile();
int WriteMidiSnapshotLibraryFile();

// Asks for the file and writes it; a failure is reported. -1 when cancelled, else 0.
int SaveLibraryAs(LibraryKind kind);
int SaveZoneLibraryAs();
int SaveEnvelopeLibraryAs();
int SavePatternLibraryAs();
int SaveTableLibraryAs();
int SaveControllerLibraryAs();
int SaveSampleLibraryAs();
int SaveMidiProcessorLibraryAs();
int SaveMidiSnapshotLibraryAs();

// What an in-place save of the kind would meet. Free: it may write. Foreign: a file that holds
// no library of the kind is in the way, and is never replaced (the saver would give -48).
// PartlyRead: the file was not read whole, so replacing it needs the user's yes first.
enum class InPlaceSave { Free, Foreign, PartlyRead };
InPlaceSave CheckInPlaceSave(LibraryKind kind);

// Rewrites the file the kind's reference slot names, keeping its alias and location. A slot
// marked as naming no file yet creates it (-48 when the name is taken); an existing file whose
// first 16 bytes are not the kind's magic is never replaced (-48).
int SaveLibraryInPlace(LibraryKind kind);
int SaveZoneLibraryInPlace();
int SaveEnvelopeLibraryInPlace();
int SavePatternLibraryInPlace();
int SaveTableLibraryInPlace();
int SaveControllerLibraryInPlace();
int SaveSampleLibraryInPlace();
int SaveMidiProcessorLibraryInPlace();
int SaveMidiSnapshotLibraryInPlace();

// gWorkingFileReply's file: in gSetupFileReply's folder, named by the Setup file's first 19
// characters, cut before " Setup", followed by `suffix`.
void MakeLibraryFileName(std::string_view suffix);
// The name alone.
std::string LibraryFileNameFor(std::string_view setupName, std::string_view suffix);
