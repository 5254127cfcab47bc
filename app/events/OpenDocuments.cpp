// HandleOpenDocuments: the Setup files of an open request, read one after the other.
#include "app/events/OpenDocuments.h"

#include <sys/stat.h>

#include "app/events/AppleEvents.h"
#include "data/files/DocumentKinds.h"
#include "data/files/StandardFileReply.h"
#include "data/hooks/DataUiHooks.h"
#include "data/setup/ReadSetupFile.h"
#include "data/setup/SaveQuestion.h"
#include "platform/files/FileSpec.h"
#include "platform/ui/events/HighLevelRequests.h"

namespace {

constexpr int kFileIoAlert = 19;
constexpr int kEventProblemAlert = 20;
constexpr int kParamErr = -50;
constexpr int kUserCanceled = -128;

int Refuse(int err) {
  ShowAlert(kEventProblemAlert);
  return err;
}

}  // namespace

int HandleOpenDocuments(const EventRecord& event) {
  const HighLevelRequest* request = HighLevelRequestOf(event);
  if (request == nullptr || request->malformed) return Refuse(kEventDescNotFound);
  if (const int err = CheckNoMissedParameters(event); err != 0) return Refuse(err);
  // The request is copied: the question and the reading run the loop's dialogs.
  const std::vector<std::string> paths = request->documentPaths;
  bool asked = false;
  for (const std::string& path : paths) {
    FileSpec file;
    if (!FileSpecFromPath(path, file)) return Refuse(kParamErr);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
      ShowAlert(kFileIoAlert);
      continue;
    }
    // Folders, FIFOs and devices are no documents; reading a FIFO would wait for a writer.
    if (!S_ISREG(st.st_mode) || IsOtherProgramDocument(file)) continue;
    if (!asked) {
      asked = true;
      if (!OfferToSaveSetup("Open other Setup", StoreOnSave::AskFirst)) return kUserCanceled;
    }
    const StandardFileReply kept = gSetupFileReply;
    gSetupFileReply.file = file;
    gSetupFileReply.good = true;
    if (!ReadSetupFile()) gSetupFileReply = kept;
  }
  return 0;
}
