// Output Buffer exports.
//
// gOutputSaveInProgress is 1 while a save runs, so the periodic task asks for no other; the
// grab clears it once it writes again. A save that fails clears it itself: with a full Output
// Buffer the grab never runs, and no save would be served again.
#include "engine/exports/OutputBufferExports.h"

#include <string>

#include "data/samples/AiffExport.h"
#include "data/samples/ExportNames.h"
#include "data/files/FileDialogsAsk.h"
#include "data/files/FileErrorAlert.h"
#include "data/files/FilePrompts.h"
#include "data/samples/SampleLibraryEntries.h"
#include "engine/exports/BufferRegions.h"
#include "engine/exports/OutputGrab.h"
#include "platform/Clock.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileType.h"
#include "platform/files/StandardFolders.h"

std::atomic<int32_t> gSaveOutputRequest{0};

namespace {

bool WriteGrabbedFrames() {
  gOutputSaveInProgress.store(1, std::memory_order_relaxed);
  if (WriteAiffExport(gBufferFileReply, GrabbedOutputFrames())) return true;
  gOutputSaveInProgress.store(0, std::memory_order_relaxed);
  return false;
}

}  // namespace

void SaveOutputBufferAs() {
  AskPutFile(kPromptOutputBuffer, kTypeAIFF, gBufferFileReply);
  if (!gBufferFileReply.good) return;
  if (!WriteGrabbedFrames()) return;
  ClearOutputBuffer();
  if (!gBufferFileReply.replacing) {
    AddSampleFile(nullptr);
  } else if (SampleFileRecord* entry = FindSampleFileEntry(gBufferFileReply.file)) {
    AddSampleFile(entry);
  }
}

void AutoSaveOutputBuffer() {
  gBufferFileReply.file.name = OutputFileName(CurrentCalendarTime());
  gBufferFileReply.fileType = kTypeAIFF;
  gBufferFileReply.replacing = false;
  if (gBufferFileReply.file.folder.empty()) {
    std::string documents;
    if (!DocumentsFolder(documents)) {
      ShowFileErrorAlert(kDirNotFoundErr);
      return;
    }
    gBufferFileReply.file.folder = documents;
  }
  if (!WriteGrabbedFrames()) return;
  AddSampleFile(nullptr);
  ClearOutputBuffer();
}
