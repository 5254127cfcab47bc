// The "Load Library" command and the loaders of the six kinds it reads, each working on the
// file named by gWorkingFileReply: append to or replace the library in memory. Main thread.
#pragma once

// Asks for library files (several at once) and loads each by its kind; Midi Processor and Midi
// Snapshot files and files of any other kind are skipped without a message.
void LoadLibraryFiles();

void LoadZoneLibraryFile();
void LoadEnvelopeLibraryFile();
void LoadPatternLibraryFile();
void LoadTableLibraryFile();
void LoadControllerLibraryFile();
// Always replaces; aliases that no longer resolve are looked for, asking "Where is" until the
// user cancels once.
void LoadSampleLibraryFile();
