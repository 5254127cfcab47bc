// Loading and saving the Setup a render plays.
#include "tools/SetupScene.h"

#include <filesystem>
#include <system_error>

#include "data/libraries/ClearLibraries.h"
#include "data/setup/DefaultSetup.h"
#include "data/hooks/EngineAccess.h"
#include "data/hooks/MidiAccess.h"
#include "data/setup/ReadSetupFile.h"
#include "data/setup/SaveSetup.h"
#include "data/setup/SetupSession.h"
#include "data/files/StandardFileReply.h"
#include "engine/EngineAccessInstall.h"
#include "midi/setup/MidiAccessInstall.h"
#include "platform/files/FileSpec.h"
#include "tools/RenderDialogs.h"

// Loads a Setup as the render's scene and clears it away again. The default Setup is built first
// and the file is read over it, so a refused file still leaves a playable scene. Failure travels
// through gRunState, which is set to 1 here and tested for 0 after each stage.
bool LoadDefaultSetupScene() {
  InstallEngineAccess();
  InstallMidiAccess();
  gRunState = 1;
  ClearAllLibraries();
  BuildDefaultSetup();
  return gRunState != 0;
}

bool LoadSetupScene(const std::string& setupPath, const std::string& savePath,
                    std::string& message) {
  // Comes first, so the dialogs are in place before any step that could raise one.
  InstallRenderDialogs(savePath);
  if (!LoadDefaultSetupScene()) {
    message = "no memory for the default Setup";
    return false;
  }
  std::error_code error;
  const std::string absolute = std::filesystem::absolute(setupPath, error).string();
  FileSpec file;
  if (error || !FileSpecFromPath(absolute, file)) {
    message = "cannot name " + setupPath;
    return false;
  }
  // The reply is filled in by hand, as if the file had been picked in a dialog, because
  // ReadSetupFile takes no path.
  gSetupFileReply.file = file;
  gSetupFileReply.good = true;
  ReadSetupFile();
  if (gRunState == 0) {
    message = "no audio memory for the Setup";
    return false;
  }
  if (savePath.empty()) return true;
  gSaveAsRequested = 1;
  const int err = SaveSetup();
  // Cleared before the error is looked at, so a failed save does not leave the request set.
  gSaveAsRequested = 0;
  if (err != 0) {
    message = "the Setup could not be saved as " + savePath + " (error " + std::to_string(err) + ")";
    return false;
  }
  return true;
}

void ClearSetupScene() {
  // The engine stops before the records it plays are freed, and the access hooks are emptied last.
  StopEngine();
  ClearAllLibraries();
  SetEngineAccessHooks(EngineAccessHooks{});
  SetMidiAccessHooks(MidiAccessHooks{});
}
