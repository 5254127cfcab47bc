// The "Load Library" command: the chosen files, each loaded by its kind.
#include "data/files/FilePrompts.h"
#include "data/libraries/LibraryFileIn.h"
#include "data/libraries/LibraryKinds.h"
#include "data/libraries/LibraryLoaders.h"
#include "data/files/StandardFileReply.h"
#include "platform/files/FileDialogs.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileType.h"

namespace {

// The kind by the file's type, else by its magic; null for anything else or an unreadable file.
const LibraryKindInfo* KindOfFile(const FileSpec& file) {
  uint32_t type = 0, creator = 0;
  if (GetFileTypeAndCreator(file, type, creator) != kNoErr) return nullptr;
  // A known file type settles the kind without opening the file; the magic is read only for other
  // types.
  if (const LibraryKindInfo* kind = KindOfFileType(type)) return kind;
  LibraryFileIn in;
  if (OpenLibraryFile(file, in) != kNoErr) return nullptr;
  uint8_t head[kLibraryMagicSize] = {};
  const int err = ReadLibraryBytes(in, head);
  CloseLibraryFile(in);
  return err == kNoErr ? KindOfMagic(head) : nullptr;
}

}  // namespace

void LoadLibraryFiles() {
  OpenFileRequest request;
  request.title = std::string(FilePromptText(kPromptLoadLibrary));
  request.several = true;
  const OpenFileAnswer answer = AskOpenFile(request);
  if (!answer.chosen) return;
  // Files are loaded one after another in the order of the answer, and one that gives no path or
  // kind is passed over without a message. Each load works on the result of the one before, so a
  // replace also discards what an earlier file of the same kind brought in.
  for (const std::string& path : answer.paths) {
    FileSpec file;
    if (!FileSpecFromPath(path, file)) continue;
    const LibraryKindInfo* kind = KindOfFile(file);
    if (!kind) continue;
    // The loaders take no arguments and find their file in the working reply, so it has to be set
    // before the switch. After the loop it still names the last file whose kind was recognised.
    gWorkingFileReply.file = file;
    gWorkingFileReply.fileType = kind->fileType;
    switch (kind->kind) {
      case LibraryKind::Controllers: LoadControllerLibraryFile(); break;
      case LibraryKind::Envelopes: LoadEnvelopeLibraryFile(); break;
      case LibraryKind::Patterns: LoadPatternLibraryFile(); break;
      case LibraryKind::SampleFiles: LoadSampleLibraryFile(); break;
      case LibraryKind::Tables: LoadTableLibraryFile(); break;
      case LibraryKind::Zones: LoadZoneLibraryFile(); break;
      case LibraryKind::MidiSnapshots:
      case LibraryKind::MidiProcessors: break;  // not loaded this way
    }
  }
}
