// libFuzzer target: a Setup and its eight library files read as the program opens a Setup.
// The first byte chooses the file the rest of the input stands for (0 the Setup, 1..8 the
// libraries in their reading order); the others are the ones a save wrote.
#include <cstdint>
#include <string>
#include <vector>

#include "data/files/StandardFileReply.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/ClearLibraries.h"
#include "data/libraries/LibraryKinds.h"
#include "data/libraries/LibraryReferences.h"
#include "data/records/MidiProcessorDefaults.h"
#include "data/records/MidiSnapshotDefaults.h"
#include "data/setup/DefaultSetup.h"
#include "data/setup/ReadSetupFile.h"
#include "data/setup/SaveSetup.h"
#include "data/setup/SetupChanged.h"
#include "data/setup/SetupSession.h"
#include "fuzz/FuzzSeeds.h"
#include "tests/support/TempFolder.h"
#include "tools/RenderDialogs.h"

namespace {

TempFolder gFolder;
std::vector<std::string> gPaths;
std::vector<std::vector<uint8_t>> gImages;

void Quiet() {
  DataUiHooks hooks;
  hooks.showAlert = [](int) {};
  hooks.showNoteAlert = [](std::string_view, std::string_view, std::string_view) { return 1; };
  hooks.reportFileError = [](int) {};
  hooks.askYesNo = [](std::string_view, std::string_view) { return false; };
  hooks.askQuestion = [](int) { return false; };
  SetDataUiHooks(hooks);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Quiet();
  gRunState = 1;
  ClearAllLibraries();
  BuildDefaultSetup();
  AddProgramChanger();
  CreateEmptySnapshot();
  const std::string setup = gFolder.Path("Fuzz Setup");
  InstallRenderDialogs(setup);
  gSaveAsRequested = 1;
  gSetupChanged = 1;
  if (SaveSetup() != 0) std::abort();
  gSaveAsRequested = 0;
  gPaths.push_back(setup);
  for (const LibraryKind kind : gSetupReadOrder) {
    const FileSpec& file = gLibraryReferences.slots[KindInfo(kind).referenceSlot].reply.file;
    gPaths.push_back(file.folder + "/" + file.name);
  }
  std::vector<std::vector<uint8_t>> seeds;
  for (size_t i = 0; i < gPaths.size(); ++i) {
    gImages.push_back(ReadBytes(gPaths[i]));
    seeds.push_back(Chosen(static_cast<uint8_t>(i), gImages.back()));
  }
  WriteSeedsIfAsked(seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t which = data[0] % gPaths.size();
  WriteBytes(gPaths[which], std::vector<uint8_t>(data + 1, data + size));
  if (!FileSpecFromPath(gPaths[0], gSetupFileReply.file)) std::abort();
  ReadSetupFile();
  WriteBytes(gPaths[which], gImages[which]);
  return 0;
}
