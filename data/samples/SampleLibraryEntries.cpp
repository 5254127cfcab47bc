// Sample Library entries made from files on disk.
#include "data/samples/SampleLibraryEntries.h"

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/samples/ExportNames.h"
#include "data/libraries/LibraryRecordReaders.h"
#include "data/hooks/DataUiHooks.h"
#include "data/files/FileSpecImage.h"
#include "data/libraries/Libraries.h"
#include "data/records/Memory.h"
#include "data/records/SampleFileRecord.h"
#include "data/samples/SampleFiles.h"
#include "data/samples/SampleLibraryView.h"
#include "platform/files/Alias.h"
#include "platform/files/FileErrors.h"

namespace {

// Matches files to library entries through the entries' aliases and fills entries from files on
// disk. AddSampleFile takes the file in gBufferFileReply, refuses it when another entry names it,
// then refills the given entry or has AddSampleFileQuietly append one. Both ways go through
// TakeFile, which touches an entry only after every step that can fail. Lookups resolve the
// aliases anew on each call, so they do not depend on the stored location image. An append keeps
// gSampleFiles, gSampleSortIndex and gSampleFileCount in step.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// Inode numbers are unique only within one device, so both must agree. A path that cannot be made
// or a failed stat counts as different files.
bool SameNode(const FileSpec& a, const FileSpec& b) {
  std::string pa, pb;
  struct stat sa {}, sb {};
  return FileSpecPath(a, pa) && FileSpecPath(b, pb) && ::stat(pa.c_str(), &sa) == 0 &&
         ::stat(pb.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The two failures stay apart because AddSampleFileQuietly reports NotSample as WrongFormat and
// NoAlias as Listed.
enum class Taken { Yes, NoAlias, NotSample };

// Gives `entry` the file's location, a fresh alias and what the file holds; the entry is
// unchanged when the file has no alias (or no memory for it) or is not a usable sample file.
Taken TakeFile(SampleFileRecord& entry, const FileSpec& file) {
  std::vector<uint8_t> alias;
  if (MakeAlias(file, alias) != kNoErr || alias.size() > kMaxAliasBytes) return Taken::NoAlias;
  SampleFileInfo info;
  if (!OpenSampleFile(file, info)) return Taken::NotSample;
  // The last step that can fail, so it comes before the first write to `entry`. The old alias is
  // freed only once its replacement is filled.
  auto* aliasCopy = static_cast<uint8_t*>(AllocClear(alias.size()));
  if (!aliasCopy) return Taken::NoAlias;
  std::memcpy(aliasCopy, alias.data(), alias.size());
  FreeMemory(entry.alias);
  entry.alias = aliasCopy;
  entry.aliasSize = static_cast<int32_t>(alias.size());
  EncodeFileSpecImage(file, std::span<uint8_t, kFileSpecImageSize>(entry.file));
  entry.bytesPerChannel = info.bytesPerChannel;
  entry.channels = info.channels;
  entry.isAIFF = info.isAIFF ? 1 : 0;
  entry.dataOffset = info.dataOffset;
  entry.missing = 0;
  entry.relinked = 0;
  return Taken::Yes;
}

// Whether an entry other than `except` names exactly the file.
bool Listed(const FileSpec& file, const SampleFileRecord* except) {
  // Bounded by the table size as well as the count, so a count that is too large cannot run past
  // gSampleFiles. Empty slots are skipped.
  for (int32_t i = 0; i < gSampleFileCount && i < kMaxSampleFiles; ++i) {
    FileSpec location;
    if (gSampleFiles[i] && gSampleFiles[i] != except && SampleFileEntryLocation(*gSampleFiles[i], location) &&
        location == file)
      return true;
  }
  return false;
}

}  // namespace

// The size is checked before the span is built on it. Every result but NotFound counts as a
// location.
bool SampleFileEntryLocation(const SampleFileRecord& entry, FileSpec& location) {
  if (!entry.alias || entry.aliasSize <= 0 || entry.aliasSize > kMaxSampleFileAliasSize)
    return false;
  const std::span<const uint8_t> alias(entry.alias, static_cast<size_t>(entry.aliasSize));
  return ResolveAlias(alias, location) != AliasResolution::NotFound;
}

SampleFileRecord* FindSampleFileEntry(const FileSpec& file) {
  for (int32_t i = 0; i < gSampleFileCount && i < kMaxSampleFiles; ++i) {
    SampleFileRecord* entry = gSampleFiles[i];
    FileSpec location;
    if (!entry || !SampleFileEntryLocation(*entry, location) || location.folder != file.folder)
      continue;
    if (location.name == file.name) return entry;
    // On a disk that ignores case, "Kick" in the alias and "kick" in `file` can be one file. Only
    // the letters A to Z are folded, and stat runs only when the names then agree.
    if (SameIgnoringCase(location.name, file.name) && SameNode(location, file)) return entry;
  }
  return nullptr;
}

// A null entry ends the loop at once and gives 0, so it never matches an empty slot.
int SampleFileEntryNumber(const SampleFileRecord* entry) {
  for (int32_t i = 0; entry && i < gSampleFileCount && i < kMaxSampleFiles; ++i)
    if (gSampleFiles[i] == entry) return i + 1;
  return 0;
}

SampleFileEntered AddSampleFileQuietly(SampleFileRecord** made) {
  const FileSpec file = gBufferFileReply.file;
  // Tested before the room, so a duplicate is reported as Listed even when the library is full.
  if (Listed(file, nullptr)) return SampleFileEntered::Listed;
  if (gSampleFileCount < 0 || gSampleFileCount >= kMaxSampleFiles) return SampleFileEntered::Full;
  auto* entry = static_cast<SampleFileRecord*>(AllocClear(sizeof(SampleFileRecord)));
  if (!entry) return SampleFileEntered::Listed;
  if (const Taken taken = TakeFile(*entry, file); taken != Taken::Yes) {
    // The entry is not in gSampleFiles yet, so freeing it leaves the library as it was.
    FreeSampleFileRecord(entry);
    return taken == Taken::NotSample ? SampleFileEntered::WrongFormat : SampleFileEntered::Listed;
  }
  // With 7 entries, the new one goes to slot 7, display position 7 shows entry 7, and the count
  // becomes 8. All this is done before SampleFileAdded is told.
  gSampleFiles[gSampleFileCount] = entry;
  gSampleSortIndex[gSampleFileCount] = gSampleFileCount;
  ++gSampleFileCount;
  gSampleBankStart = 0;
  SampleFileAdded();
  if (made) *made = entry;
  return SampleFileEntered::Added;
}

SampleFileRecord* AddSampleFile(SampleFileRecord* entry) {
  // Tested here, ahead of AddSampleFileQuietly's own test, so that a duplicate returns before any
  // selected mark is cleared.
  if (Listed(gBufferFileReply.file, entry)) return nullptr;
  if (entry) {
    if (TakeFile(*entry, gBufferFileReply.file) != Taken::Yes) return nullptr;
    RebuildSampleList();
    return entry;
  }
  for (int32_t i = 0; i < gSampleFileCount && i < kMaxSampleFiles; ++i)
    if (gSampleFiles[i]) gSampleFiles[i]->selected = 0;
  SampleFileRecord* made = nullptr;
  if (AddSampleFileQuietly(&made) != SampleFileEntered::Added) return nullptr;
  made->selected = 1;
  RebuildSampleList();
  return made;
}
