// The loaders' common step of opening a Sample Library entry's file.
#include "engine/loading/ZoneSampleFile.h"

#include <span>

#include "data/records/SampleFileRecord.h"
#include "data/samples/LocateMissingSampleFile.h"
#include "data/samples/SampleFiles.h"
#include "platform/files/Alias.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"

// Overwrites `out.fd` without closing it, so `out` must not hold an open file on entry.
int OpenZoneSampleFile(SampleFileRecord* entry, OpenedSampleFile& out) {
  if (!entry || entry->missing != 0 || !SampleFileRecordIsValid(*entry) || !entry->alias ||
      entry->aliasSize <= 0)
    return kSampleFileMissing;
  FileSpec file;
  const AliasResolution resolution = ResolveAlias(
      std::span<const uint8_t>(entry->alias, static_cast<size_t>(entry->aliasSize)), file);
  if (resolution == AliasResolution::NotFound) return kSampleFileMissing;
  // The refresh may change the entry, so it is validated again, and channels, length and offset
  // are taken from it only afterwards.
  if (resolution == AliasResolution::Changed) {
    RefreshSampleFileEntry(*entry, file);
    out.refreshed = true;
    if (!SampleFileRecordIsValid(*entry)) return kSampleFileMissing;
  }
  int fd = -1;
  if (const int err = OpenForReading(file, fd); err != kNoErr) return err;
  out.fd = fd;
  out.channels = entry->channels;
  // Two bytes make one sample of a channel: 88,200 bytes per channel give 44,100 frames.
  out.frames = entry->bytesPerChannel / 2;
  // Files not marked AIFF are read from byte 0, which needs no seek.
  out.dataOffset = entry->isAIFF != 0 ? entry->dataOffset : 0;
  out.name = file.name;
  out.file = file;
  if (out.dataOffset > 0) {
    if (const int err = SeekTo(fd, static_cast<uint64_t>(out.dataOffset)); err != kNoErr) {
      CloseZoneSampleFile(out);
      return err;
    }
  }
  return kNoErr;
}

void CloseZoneSampleFile(OpenedSampleFile& opened) {
  if (opened.fd >= 0) CloseFile(opened.fd);
  // The -1 makes a second close do nothing.
  opened.fd = -1;
}
