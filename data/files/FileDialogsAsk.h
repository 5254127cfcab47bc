// The save dialog and the "Where is" dialog as the Setup and library code uses them, on the
// toolkit-free dialog interface of the platform layer. Main thread only.
#pragma once

#include <cstdint>

#include "data/files/StandardFileReply.h"
#include "platform/files/FileSpec.h"

// Asks where to save: the title is prompt item `promptIndex`, the proposed name and folder are
// the reply's. Confirmed: good 1, the chosen file, the type, and replacing set when a file of
// that name exists. Cancelled or unusable: good 0, nothing else changed.
void AskPutFile(int promptIndex, uint32_t fileType, StandardFileReply& reply);

// AskPutFile for a file whose name a Setup or library stores: a name its stored form cannot
// keep is refused with a note saying so (good 0, the reply's file as it was).
void AskPutStoredFile(int promptIndex, uint32_t fileType, StandardFileReply& reply);

// Asks "Where is <name>" for one file of the 'open' list `openResourceId`. True when a file of
// a fitting kind was chosen: it goes into gWorkingFileReply's file and replaces `location`.
bool LocateFile(FileSpec& location, int openResourceId);
