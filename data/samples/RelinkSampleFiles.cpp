// RelinkSetupSampleFiles.
#include "data/samples/RelinkSampleFiles.h"

#include <span>
#include <string>

#include "data/libraries/Libraries.h"
#include "data/samples/LocateMissingSampleFile.h"
#include "data/records/SampleFileRecord.h"
#include "data/samples/SampleFiles.h"
#include "data/setup/SetupChanged.h"
#include "platform/files/Alias.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"

namespace {

// Opens `file` and points the entry at it; false leaves the entry as it was.
bool TakeFile(SampleFileRecord& entry, const FileSpec& file) {
  SampleFileInfo info;
  if (!OpenSampleFile(file, info)) return false;
  // The last step that can fail, so the description and gSetupChanged change only for an entry
  // that already points at the file.
  if (PointSampleFileAt(entry, file) != kNoErr) return false;
  TakeSampleFileInfo(entry, info);
  gSetupChanged = 1;
  return true;
}

}  // namespace

// Each entry is tried by its alias first, then by its stored name in the folder of the last file
// the user located, and only then by asking.
void RelinkSetupSampleFiles() {
  std::string foundFolder;
  bool cancelled = false;
  for (int32_t i = 0; i < gSampleFileCount; ++i) {
    SampleFileRecord& entry = *gSampleFiles[i];
    FileSpec resolved;
    const AliasResolution resolution =
        entry.alias && entry.aliasSize > 0
            ? ResolveAlias(std::span<const uint8_t>(entry.alias, static_cast<size_t>(entry.aliasSize)),
                           resolved)
            : AliasResolution::NotFound;
    if (resolution == AliasResolution::Found) {
      // A file still where the alias says keeps its stored description and does not mark the Setup
      // as changed.
      entry.missing = 0;
      continue;
    }
    if (resolution == AliasResolution::Changed) {
      if (TakeFile(entry, resolved)) entry.relinked = 1;
      continue;
    }
    if (!foundFolder.empty()) {
      const FileSpec there{foundFolder, SampleFileLocation(entry).name};
      if (NameExists(there) && TakeFile(entry, there)) continue;
    }
    // A cancel ends only the questions: later entries still get the alias and folder attempts
    // before being marked missing.
    if (cancelled) {
      entry.missing = 1;
      continue;
    }
    const int result = LocateMissingSampleFile(i);
    if (result == kUserCanceledErr) {
      cancelled = true;
      entry.missing = 1;
    } else if (result == kNoErr) {
      // Read back from the updated entry, so that files moved together are found after one answer.
      // An unusable choice (-1) changes neither the folder nor `cancelled`, and the next
      // unresolved entry is asked about again.
      foundFolder = SampleFileLocation(entry).folder;
    }
  }
}
