// Entering files into the Sample Library and finding the entry of a file. Main thread only.
#pragma once

#include "platform/files/FileSpec.h"

struct SampleFileRecord;

// What adding a file to the Sample Library came to.
enum class SampleFileEntered {
  Added,
  Listed,       // another entry names exactly that file, or no alias or memory for one
  WrongFormat,  // not a usable sample file (the file check showed its own alert, if any)
  Full,         // the library holds kMaxSampleFiles entries
};

// Enters the file of gBufferFileReply at the end of the library without drawing anything: the
// new entry (not selected) gets the next display position, the first bank is shown and the
// window is told (SampleFileAdded). `made` gets the entry when it was added.
SampleFileEntered AddSampleFileQuietly(SampleFileRecord** made = nullptr);

// Enters the file of gBufferFileReply. With `entry`, that entry takes the file (its name, alias
// and sound) and is returned; without one, every entry's selected mark is cleared and a new
// entry is entered as AddSampleFileQuietly does, selected, the list rebuilt, and returned.
// Null when another entry already names exactly that file (nothing changes), or when the file
// cannot be entered: no alias can be made, it is not a usable sample file, the library is full
// or memory ran out.
SampleFileRecord* AddSampleFile(SampleFileRecord* entry);

// Where the entry's alias finds its file; false when it finds nothing.
bool SampleFileEntryLocation(const SampleFileRecord& entry, FileSpec& location);

// The entry of a file just replaced: one in the same folder with exactly that name, or with a
// name that differs only in case when both names are the same file (same device and inode). A
// name that merely looks alike on a case-sensitive disk is another file and is not matched.
SampleFileRecord* FindSampleFileEntry(const FileSpec& file);

// The 1-based position of the entry in gSampleFiles, 0 when it is not there.
int SampleFileEntryNumber(const SampleFileRecord* entry);

