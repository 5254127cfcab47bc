// The "Where is" question for a sample file.
#include "data/samples/LocateMissingSampleFile.h"

#include <span>
#include <vector>

#include "data/hooks/DataUiHooks.h"
#include "data/files/FileDialogsAsk.h"
#include "data/files/FileSpecImage.h"
#include "data/libraries/Libraries.h"
#include "data/records/Memory.h"
#include "data/files/OpenTypeLists.h"
#include "data/records/SampleFileRecord.h"
#include "data/samples/SampleFiles.h"
#include "data/setup/SetupChanged.h"
#include "platform/files/Alias.h"
#include "platform/files/FileErrors.h"

// Keeps Sample Library entries tied to files on disk, each through a stored location and an alias.
// An entry's location is its decoded stored one, with the folder replaced by the alias's whenever
// the alias resolves. To relink, a file is first opened to prove it usable, then PointSampleFileAt
// stores its location and alias, and last TakeSampleFileInfo copies its description and clears the
// missing mark. That order keeps a failed attempt from altering the entry.
FileSpec SampleFileLocation(const SampleFileRecord& entry) {
  FileSpec location;
  DecodeFileSpecImage(entry.file, location);
  FileSpec resolved;
  if (entry.alias && entry.aliasSize > 0 &&
      ResolveAlias(std::span<const uint8_t>(entry.alias, static_cast<size_t>(entry.aliasSize)),
                   resolved) != AliasResolution::NotFound)
    location.folder = resolved.folder;
  return location;
}

// Everything that can fail comes before the first change to the entry, and the old alias is freed
// only once its replacement is filled. The entry owns the new block.
int PointSampleFileAt(SampleFileRecord& entry, const FileSpec& file) {
  std::vector<uint8_t> alias;
  if (const int err = MakeAlias(file, alias); err != kNoErr) return err;
  if (alias.size() > static_cast<size_t>(kMaxSampleFileAliasSize)) return kParamErr;
  auto* bytes = static_cast<uint8_t*>(AllocClear(alias.size()));
  if (!bytes) return kIoErr;
  std::copy(alias.begin(), alias.end(), bytes);
  FreeMemory(entry.alias);
  entry.alias = bytes;
  entry.aliasSize = static_cast<int32_t>(alias.size());
  EncodeFileSpecImage(file, entry.file);
  return kNoErr;
}

void TakeSampleFileInfo(SampleFileRecord& entry, const SampleFileInfo& info) {
  entry.bytesPerChannel = info.bytesPerChannel;
  entry.channels = info.channels;
  entry.isAIFF = info.isAIFF ? 1 : 0;
  entry.dataOffset = info.dataOffset;
  entry.missing = 0;
}

bool RefreshSampleFileEntry(SampleFileRecord& entry, const FileSpec& file) {
  SampleFileInfo info;
  // The file is opened first, so an unusable one never replaces the alias. gSetupChanged is left
  // alone here, unlike in LocateSampleFileEntry.
  if (!OpenSampleFile(file, info) || PointSampleFileAt(entry, file) != kNoErr) return false;
  TakeSampleFileInfo(entry, info);
  return true;
}

int LocateSampleFileEntry(SampleFileRecord& entry) {
  FileSpec location = SampleFileLocation(entry);
  if (!LocateFile(location, kOpenSampleFiles)) return kUserCanceledErr;
  SampleFileInfo info;
  if (!OpenSampleFile(location, info)) return -1;
  // A failed alias returns the same code as a cancel, so RelinkSetupSampleFiles stops asking after
  // either.
  if (PointSampleFileAt(entry, location) != kNoErr) return kUserCanceledErr;
  TakeSampleFileInfo(entry, info);
  gSetupChanged = 1;
  return kNoErr;
}

int LocateMissingSampleFile(int32_t index) {
  if (index < 0 || index >= gSampleFileCount || !gSampleFiles[index]) return kParamErr;
  const int result = LocateSampleFileEntry(*gSampleFiles[index]);
  if (result == kNoErr) RebuildSampleList();
  return result;
}
