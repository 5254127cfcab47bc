// A fixture for tests of a whole Setup: the library world holding the default Setup, the file
// dialogs scripted, and every Setup flag cleared again afterwards.
#pragma once

#include "tests/data/LibraryWorld.h"
#include "data/libraries/ClearLibraries.h"
#include "data/setup/DefaultSetup.h"
#include "data/setup/SetupChanged.h"
#include "data/setup/SetupSession.h"
#include "data/files/StandardFileReply.h"
#include "tests/support/ScriptedFileDialogs.h"

class SetupWorld : public LibraryWorld {
protected:
  void SetUp() override {
    LibraryWorld::SetUp();
    ClearAllLibraries();
    BuildDefaultSetup();
    gSetupChanged = gPresetModified = 0;
    gRunState = 1;
  }
  void TearDown() override {
    ClearAllLibraries();
    gSetupFileReply = StandardFileReply{};
    gSetupHasCurrentFile = 0;
    gSetupChanged = gPresetModified = gSaveAsRequested = 0;
    gRunState = 1;
    LibraryWorld::TearDown();
  }
  ScopedScriptedDialogs dialogs;
};
