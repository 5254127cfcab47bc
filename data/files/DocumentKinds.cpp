// Telling a Setup file from the program's other files.
#include "data/files/DocumentKinds.h"

#include "data/files/ProgramCreator.h"
#include "data/libraries/LibraryKinds.h"
#include "data/setup/Preferences.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"
#include "platform/files/FileType.h"

// Tries the name first, then the type, then the leading magic bytes. A type of 0 or a Setup's type
// does not settle the matter, so the bytes still decide; a file that cannot be opened gives false.
bool IsOtherProgramDocument(const FileSpec& file) {
  if (file.name == kPreferencesFileName) return true;
  uint32_t type = 0;
  uint32_t creator = 0;
  if (GetFileTypeAndCreator(file, type, creator) == kNoErr && type != 0 && type != kSetupFileType) return true;
  int fd = -1;
  if (OpenForReading(file, fd) != kNoErr) return false;
  uint8_t head[kLibraryMagicSize] = {};
  size_t got = 0;
  const bool read = ReadUpTo(fd, head, got) == kNoErr && got == sizeof head;
  CloseFile(fd);
  return read && KindOfMagic(head) != nullptr;
}
