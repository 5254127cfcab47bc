// CloseSession.
#include "data/setup/CloseSession.h"

#include <string>

#include "data/hooks/EngineAccess.h"
#include "data/samples/RecordingPreferences.h"
#include "data/samples/ScratchFile.h"
#include "data/setup/SaveQuestion.h"
#include "data/setup/SetupSession.h"
#include "platform/files/FileOps.h"
#include "platform/files/StandardFolders.h"

namespace {

// Ends the session in steps that begin only once the offer to save has gone through, and clears
// the run state last.
constexpr const char* kScratchFiles[] = {kScratchFileName, kRedoFileName, kUndoFileName};

}  // namespace

void CloseSession() {
  if (!OfferToSaveSetup("Save Vorn Setup", StoreOnSave::Always)) return;
  std::string scratch;
  if (ScratchFolder(scratch) == 0) {
    for (const char* name : kScratchFiles) DeleteFile(FileSpec{scratch, name});
    SyncFolder(scratch);
  }
  EnginePreferenceValues engine;
  // Filled in before the engine's values are read, so a later difference means the counter moved
  // during the session and there are recordings to move.
  engine.recordingCounter = StoredRecordingCounter();
  ReadEnginePreferenceValues(engine);
  if (StoredRecordingCounter() != engine.recordingCounter) MoveRecordingsOfSession();
  gRunState = 0;
}
