// Loading a Sample Library file: it always replaces. The entries are read and their files
// found again before the engine stops; zones and Presets then point at the new entries.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "data/hooks/DataUiHooks.h"
#include "data/hooks/EngineAccess.h"
#include "data/libraries/LibraryCommit.h"
#include "data/libraries/LibraryLoadSteps.h"
#include "data/libraries/LibraryLoaders.h"
#include "data/libraries/LibraryRecordReaders.h"
#include "data/libraries/Libraries.h"
#include "data/samples/LocateMissingSampleFile.h"
#include "data/records/SampleFileRecord.h"
#include "data/samples/SampleFiles.h"
#include "data/samples/SampleLibraryView.h"
#include "data/setup/SetupChanged.h"
#include "data/libraries/ZoneSanitize.h"
#include "platform/files/Alias.h"
#include "platform/files/FileErrors.h"

namespace {

// A resolved alias whose file moved: the entry follows it and describes its sound again.
void FollowMovedFile(SampleFileRecord& entry, const FileSpec& found) {
  PointSampleFileAt(entry, found);
  SampleFileInfo info;
  if (OpenSampleFile(found, info)) {
    entry.bytesPerChannel = info.bytesPerChannel;
    entry.channels = info.channels;
    entry.isAIFF = info.isAIFF ? 1 : 0;
    entry.dataOffset = info.dataOffset;
  }
  entry.relinked = 1;
  gSetupChanged = 1;
}

// Finds every entry's file: by its alias, in the folder where an earlier missing file was
// found, or by asking; after one cancel the rest are only marked missing.
void FindSampleFiles(std::vector<SampleFileRecord*>& entries) {
  bool cancelled = false;
  bool haveFolder = false;
  std::string foundFolder;
  for (SampleFileRecord* entry : entries) {
    FileSpec found;
    const AliasResolution resolution = ResolveAlias(
        std::span<const uint8_t>(entry->alias, static_cast<size_t>(entry->aliasSize)), found);
    if (resolution == AliasResolution::Found) {
      entry->missing = 0;
      continue;
    }
    if (resolution == AliasResolution::Changed) {
      FollowMovedFile(*entry, found);
      entry->missing = 0;
      continue;
    }
    if (haveFolder) {
      const FileSpec there{foundFolder, SampleFileLocation(*entry).name};
      if (PointSampleFileAt(*entry, there) == kNoErr) {
        entry->missing = 0;
        gSetupChanged = 1;
        continue;
      }
    }
    if (cancelled) {
      entry->missing = 1;
      continue;
    }
    const int result = LocateSampleFileEntry(*entry);
    if (result == kUserCanceledErr) {
      cancelled = true;
      entry->missing = 1;
    } else if (result == kNoErr) {
      haveFolder = true;
      foundFolder = SampleFileLocation(*entry).folder;
    }
  }
}

}  // namespace

void LoadSampleLibraryFile() {
  const LibraryKindInfo& kind = KindInfo(LibraryKind::SampleFiles);
  LibraryFileIn in;
  if (!OpenLibraryForLoad(kind, in)) return;
  int32_t n = 0;
  const int countErr = ReadLibraryCount(in, n);
  int err = countErr;
  std::vector<SampleFileRecord*> read, old;
  if (countErr == 0) err = ReadRecords(in, std::min(n, kMaxSampleFiles), ReadSampleFileRecord, read);
  CloseLibraryFile(in);
  if (err != kNoErr) ReportFileError(err == kRecordAllocationFailed ? kIoErr : err);
  if (countErr != 0) return;

  FindSampleFiles(read);

  const bool wasRunning = StopEngineForLoad();
  CommitReplace(gSampleFiles, gSampleFileCount, kMaxSampleFiles, read, old);
  RefetchSampleFilePointers();
  StartEngineAfterLoad(wasRunning);
  FreeRecords(old, FreeSampleFileRecord);

  gSetupChanged = 1;
  ResetSampleLibraryView();
  RebuildSampleList();
  RedrawDataWindow(DataWindow::SampleLibrary);
}
