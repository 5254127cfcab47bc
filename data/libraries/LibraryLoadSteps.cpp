// Shared steps of the library loaders.
#include "data/libraries/LibraryLoadSteps.h"

#include "data/files/FileErrorAlert.h"
#include "data/libraries/LibraryRecordReaders.h"
#include "data/files/StandardFileReply.h"
#include "platform/files/FileErrors.h"

// Opens and checks a library file before a loader reads its records, reports failed reads and
// builds list rows. A wrong magic closes the file here, so the caller closes it only after true.
bool OpenLibraryForLoad(const LibraryKindInfo& kind, LibraryFileIn& in) {
  if (const int err = OpenLibraryFile(gWorkingFileReply.file, in); err != kNoErr) {
    ShowFileErrorAlert(err);
    return false;
  }
  if (!CheckLibraryMagic(in, kind.magic)) {
    CloseLibraryFile(in);
    return false;
  }
  return true;
}

void ShowRecordReadError(int err) {
  if (err == kNoErr || err == kRecordAllocationFailed) return;
  ShowFileErrorAlert(err);
}

// Keeps order and number, so row i belongs to name i.
std::vector<std::string> NameRows(const std::vector<std::string>& names) {
  std::vector<std::string> rows;
  rows.reserve(names.size());
  for (const std::string& name : names) rows.push_back("  " + name);
  return rows;
}
