// Steps every library loader shares: opening and checking the file, reading its records into
// scratch, telling the user about a read that failed, and the list rows. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/libraries/LibraryFileIn.h"
#include "data/libraries/LibraryKinds.h"

// Opens the file of gWorkingFileReply (an error is shown) and checks its magic (a mismatch
// closes it silently). False: nothing to load.
bool OpenLibraryForLoad(const LibraryKindInfo& kind, LibraryFileIn& in);

// Reads up to `count` records, stopping at the first failure, whose result is returned.
template <typename Record>
int ReadRecords(LibraryFileIn& in, int32_t count, int (*read)(LibraryFileIn&, Record*&),
                std::vector<Record*>& out) {
  for (int32_t i = 0; i < count; ++i) {
    Record* record = nullptr;
    if (const int err = read(in, record); err != 0) return err;
    out.push_back(record);
  }
  return 0;
}

// Shows the file error alert for a failed read; a failed allocation has shown its own alert.
void ShowRecordReadError(int err);

// The rows "  %s" of a list of names.
std::vector<std::string> NameRows(const std::vector<std::string>& names);
