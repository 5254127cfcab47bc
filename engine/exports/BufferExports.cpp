// Sample Buffer and selection exports.
#include "engine/exports/BufferExports.h"

#include <span>

#include "data/samples/ExportNames.h"
#include "data/files/FileDialogsAsk.h"
#include "data/files/FilePrompts.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/Libraries.h"
#include "data/samples/SampleLibraryEntries.h"
#include "data/samples/SampleSelection.h"
#include "data/samples/Sd2Export.h"
#include "engine/memory/AudioMemory.h"
#include "engine/exports/BufferRegions.h"
#include "platform/files/FileOps.h"
#include "platform/files/FileType.h"

namespace {

// Saves Sample Buffer frames as Sound Designer II files. The target is handed over through the
// shared gBufferFileReply, not as an argument, so that reply must be filled first: by the file
// dialog for the two Save As paths, or from the Setup's reply. SaveBufferAndRelink builds on the
// latter and links the resulting library entry to the edited Preset.
constexpr int kWholeBufferItem = 2;
constexpr int kSelectionItem = 3;

bool SelectionExists() { return gSampleSelection.exists != 0; }

SampleFileRecord* AskAndSave(int prompt, std::span<const int16_t> frames) {
  AskPutFile(prompt, kTypeSd2f, gBufferFileReply);
  return SaveSd2BufferFile(frames);
}

}  // namespace

int SaveBufferChoiceFilter(int item, bool releasedInside) {
  if (!releasedInside) return 0;
  if (item == kWholeBufferItem) return item;
  if (item == kSelectionItem && SelectionExists()) return item;
  return 0;
}

void SaveBufferChoice() {
  const int item = RunSaveBufferDialog(SaveBufferChoiceFilter);
  if (item == kSelectionItem) SaveSelectionAs();
  else if (item == kWholeBufferItem) SaveSampleBufferAs();
}

SampleFileRecord* SaveSampleBufferAs() {
  return AskAndSave(kPromptSampleBuffer, SampleBufferRegion(0, gSampleFrames));
}

SampleFileRecord* SaveSelectionAs() {
  if (!SelectionExists()) return nullptr;
  const auto frames = SampleBufferRegion(gSampleSelection.startFrame, gSampleSelection.lengthFrames);
  // A selection cut down to nothing, such as one starting at the buffer's end, stops here before a
  // dialog opens.
  if (frames.empty()) return nullptr;
  return AskAndSave(kPromptSelection, frames);
}

SampleFileRecord* SaveBufferWithSetup() {
  gBufferFileReply = gSetupFileReply;
  // The copied reply keeps the Setup's folder; type, name and replacing flag must be set again for
  // the buffer file.
  gBufferFileReply.fileType = kTypeSd2f;
  gBufferFileReply.file.name = BufferFileName(gSetupFileReply.file.name);
  // The Setup reply tells whether the Setup file existed; the buffer file decides for itself.
  gBufferFileReply.replacing = NameExists(gBufferFileReply.file);
  return SaveSd2BufferFile(SampleBufferRegion(0, gSampleFrames));
}

void SaveBufferAndRelink() {
  SampleFileRecord* entry = SaveBufferWithSetup();
  const int number = SampleFileEntryNumber(entry);
  if (number == 0) return;
  // The link call takes no Preset argument, so the clicked row is set to the edited Preset first.
  gClickedPresetRow = gEditedPresetNumber;
  LinkSampleFileToPreset(entry, number, false);
}
