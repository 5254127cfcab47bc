// Save and locate dialogs.
#include "data/files/FileDialogsAsk.h"

#include <string>

#include "data/files/FilePrompts.h"
#include "data/files/FileSpecImage.h"
#include "data/hooks/DataUiHooks.h"
#include "data/files/OpenTypeLists.h"
#include "platform/files/FileDialogs.h"
#include "platform/files/FileOps.h"

// Runs the platform's save and open dialogs and carries their answers into file replies.
// AskPutFile reads the proposal from the reply and writes the choice back into it;
// AskPutStoredFile wraps it and turns down names that would change when stored. LocateFile works
// on a location instead and also leaves its choice in gWorkingFileReply.
void AskPutFile(int promptIndex, uint32_t fileType, StandardFileReply& reply) {
  SaveFileRequest request;
  request.title = std::string(FilePromptText(promptIndex));
  request.proposedName = reply.file.name;
  request.folder = reply.file.folder;
  request.fileType = fileType;
  const SaveFileAnswer answer = AskSaveFile(request);
  FileSpec chosen;
  if (!answer.chosen || !FileSpecFromPath(answer.path, chosen)) {
    reply.good = false;
    return;
  }
  // A toolkit that confirmed the overwrite itself may not say so; the name decides, because
  // the writers create new files exclusively and replace existing ones by exchange.
  reply.replacing = answer.replacing || NameExists(chosen);
  reply.file = std::move(chosen);
  reply.fileType = fileType;
  reply.good = true;
}

void AskPutStoredFile(int promptIndex, uint32_t fileType, StandardFileReply& reply) {
  // AskPutFile overwrites the reply's file on success, so the earlier proposal is copied first for
  // the refusal below to put back.
  const FileSpec kept = reply.file;
  AskPutFile(promptIndex, fileType, reply);
  if (!reply.good || NameKeepsInStoredForm(reply.file.name)) return;
  const std::string text = "\"" + reply.file.name +
                           "\" cannot be kept as it is: names are stored in Mac Roman, at most 63 "
                           "bytes, so it would come back as \"" +
                           StoredFormOfName(reply.file.name) + "\". Please choose another name.";
  ShowNoteAlert("Name not possible!", text, "OK");
  reply.file = kept;
  reply.good = false;
}

bool LocateFile(FileSpec& location, int openResourceId) {
  OpenFileRequest request;
  request.title = "Where is " + location.name;
  request.several = false;
  request.folder = location.folder;
  // Captures the list number by value. The same test runs again on the chosen file below, so the
  // result does not depend on the dialog applying it.
  request.fits = [openResourceId](const FileSpec& file) { return FileFitsOpenList(openResourceId, file); };
  const OpenFileAnswer answer = AskOpenFile(request);
  if (!answer.chosen || answer.paths.empty()) return false;
  FileSpec chosen;
  if (!FileSpecFromPath(answer.paths.front(), chosen)) return false;
  if (!FileFitsOpenList(openResourceId, chosen)) return false;
  // The copy has to come before the move, which leaves `chosen` without a dependable value.
  gWorkingFileReply.file = chosen;
  location = std::move(chosen);
  return true;
}
