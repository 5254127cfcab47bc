// Library file writers, Save As commands and in-place savers.
#include "data/libraries/LibraryWriters.h"

#include <algorithm>
#include <vector>

#include "data/hooks/DataUiHooks.h"
#include "data/files/FileDialogsAsk.h"
#include "data/files/FilePrompts.h"
#include "data/files/ProgramCreator.h"
#include "data/files/FileSpecImage.h"
#include "data/libraries/LibraryFileIn.h"
#include "data/libraries/LibraryFileOut.h"
#include "data/libraries/LibraryReferences.h"
#include "platform/files/Alias.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"
#include "platform/files/FileType.h"
#include "platform/files/SafeReplace.h"

namespace {

// Writes libraries to disk so that a failed write does not cost the user the old file. New and
// replaced files both get their content through FillFile; a new name is created exclusively, while
// an existing file is exchanged with a finished temporary one. Save As lets the dialog fill the
// working reply, writes there and then records the file and its alias in the kind's reference
// slot. In-place saving runs the other way and takes its target from that slot, with
// CheckInPlaceSave telling the caller beforehand what it would meet.
constexpr size_t kSetupNameChars = 19;

// Writes the content into an open file, syncs and closes it, and gives it the kind's type.
int FillFile(int fd, const FileSpec& file, LibraryKind kind) {
  int err = WriteLibraryContent(fd, kind);
  if (err == kNoErr) err = SyncFile(fd);
  // Closed on every path, also after a failed write. The close error counts only when nothing
  // failed earlier, so the caller gets the first error.
  const int closeErr = CloseFile(fd);
  if (err == kNoErr) err = closeErr;
  if (err == kNoErr) err = SetFileTypeAndCreator(file, KindInfo(kind).fileType, kProgramCreator);
  return err;
}

// A new file of that name, written whole; on failure it is removed again.
int CreateLibraryFile(const FileSpec& target, LibraryKind kind) {
  int fd = -1;
  // Returns before the delete below: when the name is already taken, the file there is not ours to
  // remove.
  if (const int err = CreateFileExclusive(target, fd); err != kNoErr) return err;
  const int err = FillFile(fd, target, kind);
  if (err != kNoErr) DeleteFile(target);
  return err;
}

// The existing file replaced through a temporary file in its folder; on failure the target is
// as it was and the temporary file is gone.
int ReplaceLibraryFile(const FileSpec& target, LibraryKind kind) {
  FileSpec temp;
  int fd = -1;
  if (const int err = CreateSafeTempFile(target, temp, fd); err != kNoErr) return err;
  int err = FillFile(fd, temp, kind);
  // Exchanged only when the temporary file is written, synced, closed and typed; until then the
  // target has not been touched.
  if (err == kNoErr) err = ExchangeFiles(temp, target);
  // After an exchange the temporary name holds the old content; after a rename it is gone.
  if (NameExists(temp)) DeleteFile(temp);
  return err;
}

// Whether the file begins with the kind's magic.
bool HoldsKind(const FileSpec& file, LibraryKind kind) {
  LibraryFileIn in;
  if (OpenLibraryFile(file, in) != kNoErr) return false;
  uint8_t head[kLibraryMagicSize] = {};
  // A file that cannot be opened or read counts as not holding the kind, so the savers refuse to
  // replace it.
  const int err = ReadLibraryBytes(in, head);
  CloseLibraryFile(in);
  return err == kNoErr && HeadHasMagic(head, KindInfo(kind).magic);
}

}  // namespace

int WriteLibraryFile(LibraryKind kind) {
  // A copy, because gWorkingFileReply is a shared global; `target` refers into this copy and stays
  // the same file to the end.
  const StandardFileReply reply = gWorkingFileReply;
  const FileSpec& target = reply.file;
  // An exchange needs an existing target, so a file that has gone since the dialog is simply
  // created.
  const int err = reply.replacing && NameExists(target) ? ReplaceLibraryFile(target, kind)
                                                        : CreateLibraryFile(target, kind);
  if (err != kNoErr) return err;
  std::vector<uint8_t> alias;
  if (const int aliasErr = MakeAlias(target, alias, gSetupFileReply.file.folder);
      aliasErr != kNoErr)
    return aliasErr;
  // The slot changes only when both the file and its alias exist, so reply and alias name the same
  // file. Both marks fall because the file now exists and holds the library as it is in memory.
  LibraryReferenceSlot& slot = gLibraryReferences.slots[KindInfo(kind).referenceSlot];
  slot.reply = reply;
  slot.alias = std::move(alias);
  slot.noFile = false;
  slot.readPartly = false;
  SyncFolder(target.folder);
  return kNoErr;
}

int SaveLibraryAs(LibraryKind kind) {
  AskPutStoredFile(kPromptLibrary, KindInfo(kind).fileType, gWorkingFileReply);
  if (!gWorkingFileReply.good) return -1;
  if (const int err = WriteLibraryFile(kind); err != kNoErr) ReportFileError(err);
  return 0;
}

InPlaceSave CheckInPlaceSave(LibraryKind kind) {
  const LibraryReferenceSlot& slot = gLibraryReferences.slots[KindInfo(kind).referenceSlot];
  const FileSpec& target = slot.reply.file;
  // Tested before the marks: with no file of that name there is nothing to overwrite, even for a
  // slot marked readPartly.
  if (!NameExists(target)) return InPlaceSave::Free;
  // With noFile set, a file of that name is not the slot's own, so it is Foreign even when it
  // holds a library of the same kind.
  if (slot.noFile || !HoldsKind(target, kind)) return InPlaceSave::Foreign;
  return slot.readPartly ? InPlaceSave::PartlyRead : InPlaceSave::Free;
}

int SaveLibraryInPlace(LibraryKind kind) {
  LibraryReferenceSlot& slot = gLibraryReferences.slots[KindInfo(kind).referenceSlot];
  const FileSpec target = slot.reply.file;
  if (slot.noFile) {
    const int err = CreateLibraryFile(target, kind);
    if (err != kNoErr) return err;
    // Cleared only after the file was created, so a failed save can be tried again the same way.
    // It falls before the alias is made because the file exists by then; if the alias fails, the
    // slot keeps its former one.
    slot.noFile = false;
    std::vector<uint8_t> alias;
    if (MakeAlias(target, alias, gSetupFileReply.file.folder) == kNoErr)
      slot.alias = std::move(alias);
    SyncFolder(target.folder);
    return kNoErr;
  }
  if (!NameExists(target)) return CreateLibraryFile(target, kind);
  // Tested here as well, so a foreign file stays untouched even when the caller did not ask
  // CheckInPlaceSave.
  if (!HoldsKind(target, kind)) return kDuplicateFileErr;
  const int err = ReplaceLibraryFile(target, kind);
  if (err != kNoErr) return err;
  slot.readPartly = false;
  SyncFolder(target.folder);
  return kNoErr;
}

std::string LibraryFileNameFor(std::string_view setupName, std::string_view suffix) {
  // The limit counts bytes, not characters. If a two-byte letter fills bytes 18 and 19, the cut at
  // 19 falls on its second byte and the loop moves it back to 18, dropping the whole letter.
  size_t cut = std::min(setupName.size(), kSetupNameChars);
  // Never end inside a multi-byte character of the file system's name.
  while (cut > 0 && cut < setupName.size() &&
         (static_cast<unsigned char>(setupName[cut]) & 0xC0) == 0x80)
    --cut;
  std::string name(setupName.substr(0, cut));
  // The first " Setup" ends the name, whatever follows it: "Live Setup 2" becomes "Live" before
  // the suffix is added.
  if (const size_t setup = name.find(" Setup"); setup != std::string::npos) name.resize(setup);
  name += suffix;
  // The name the Setup stores for the file is in Mac Roman: the file is named as that reads back.
  return StoredFormOfName(name);
}

void MakeLibraryFileName(std::string_view suffix) {
  // Only folder and name are set; `replacing` and the other fields of the reply keep what they
  // last held.
  gWorkingFileReply.file.folder = gSetupFileReply.file.folder;
  gWorkingFileReply.file.name = LibraryFileNameFor(gSetupFileReply.file.name, suffix);
}

int WriteZoneLibraryFile() { return WriteLibraryFile(LibraryKind::Zones); }
int WriteEnvelopeLibraryFile() { return WriteLibraryFile(LibraryKind::Envelopes); }
int WritePatternLibraryFile() { return WriteLibraryFile(LibraryKind::Patterns); }
int WriteTableLibraryFile() { return WriteLibraryFile(LibraryKind::Tables); }
int WriteControllerLibraryFile() { return WriteLibraryFile(LibraryKind::Controllers); }
int WriteSampleLibraryFile() { return WriteLibraryFile(LibraryKind::SampleFiles); }
int WriteMidiProcessorLibraryFile() { return WriteLibraryFile(LibraryKind::MidiProcessors); }
int WriteMidiSnapshotLibraryFile() { return WriteLibraryFile(LibraryKind::MidiSnapshots); }

int SaveZoneLibraryAs() { return SaveLibraryAs(LibraryKind::Zones); }
int SaveEnvelopeLibraryAs() { return SaveLibraryAs(LibraryKind::Envelopes); }
int SavePatternLibraryAs() { return SaveLibraryAs(LibraryKind::Patterns); }
int SaveTableLibraryAs() { return SaveLibraryAs(LibraryKind::Tables); }
int SaveControllerLibraryAs() { return SaveLibraryAs(LibraryKind::Controllers); }
int SaveSampleLibraryAs() { return SaveLibraryAs(LibraryKind::SampleFiles); }
int SaveMidiProcessorLibraryAs() { return SaveLibraryAs(LibraryKind::MidiProcessors); }
int SaveMidiSnapshotLibraryAs() { return SaveLibraryAs(LibraryKind::MidiSnapshots); }

// None of these asks the user or looks at readPartly, so a caller has to call CheckInPlaceSave
// first and get the user's yes for PartlyRead.
int SaveZoneLibraryInPlace() { return SaveLibraryInPlace(LibraryKind::Zones); }
int SaveEnvelopeLibraryInPlace() { return SaveLibraryInPlace(LibraryKind::Envelopes); }
int SavePatternLibraryInPlace() { return SaveLibraryInPlace(LibraryKind::Patterns); }
int SaveTableLibraryInPlace() { return SaveLibraryInPlace(LibraryKind::Tables); }
int SaveControllerLibraryInPlace() { return SaveLibraryInPlace(LibraryKind::Controllers); }
int SaveSampleLibraryInPlace() { return SaveLibraryInPlace(LibraryKind::SampleFiles); }
int SaveMidiProcessorLibraryInPlace() { return SaveLibraryInPlace(LibraryKind::MidiProcessors); }
int SaveMidiSnapshotLibraryInPlace() { return SaveLibraryInPlace(LibraryKind::MidiSnapshots); }
