// Messages of the file error alert by result code.
#include "data/files/FileErrorAlert.h"

#include "data/hooks/DataUiHooks.h"

namespace {

// Translates file-system result codes into short messages and shows them as a note alert.
// ShowFileErrorAlert looks the code up through FileErrorAlertMessage, which scans a fixed table,
// and a code missing from it ends without an alert.
struct FileErrorMessage {
  int code;
  const char* message;
};

constexpr FileErrorMessage kMessages[] = {
    {-33, "Directory full!"},
    {-35, "No such volume!"},
    {-36, "I/O error!"},
    {-37, "Bad file name!"},
    {-38, "File not open!"},
    {-39, "Unexpected end of file!"},
    {-42, "Too many files open!"},
    {-43, "File not found!"},
    {-44, "Disk is write protected!"},
    {-46, "Volume is locked!"},
    {-48, "Duplicate filename already exists!"},
    {-49, "File already open for writing!"},
    {-51, "Bad file reference number!"},
    {-58, "External file system!"},
    {-120, "Directory not found!"},
};

}  // namespace

const char* FileErrorAlertMessage(int code) {
  for (const FileErrorMessage& m : kMessages)
    if (m.code == code) return m.message;
  return nullptr;
}

// The cursor changes even for an unknown code. For -43 the alert is titled "File not found!" and
// has an empty text.
int ShowFileErrorAlert(int code) {
  ShowArrowCursor();
  const char* message = FileErrorAlertMessage(code);
  if (!message) return 0;
  return ShowNoteAlert(message, "", "OK");
}
