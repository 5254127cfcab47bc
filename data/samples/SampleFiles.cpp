// Checking sample files and spreading mono sound over both channels.
#include "data/samples/SampleFiles.h"

#include <array>
#include <cstdint>
#include <vector>

#include "data/samples/AiffFile.h"
#include "data/hooks/DataUiHooks.h"
#include "data/files/FileSystemHelpers.h"
#include "data/samples/SampleConversion.h"
#include "data/samples/Sd2Resources.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"
#include "platform/files/FileType.h"
#include "platform/files/Sidecar.h"

namespace {

// The ".aif" rule is case-sensitive and matches anywhere in the name.
bool NamedAiff(const FileSpec& file) { return file.name.find(".aif") != std::string::npos; }

// The file is closed before the result is judged, so no path leaves the descriptor open. `info` is
// written only after the size, the header and the format have all passed.
bool OpenAiff(const FileSpec& file, SampleFileInfo& info) {
  int fd = -1;
  if (OpenForReading(file, fd) != kNoErr) return false;
  uint64_t size = 0;
  AiffInfo aiff;
  const bool ok = FileSizeOf(fd, size) == kNoErr && ParseAiffHeader(fd, size, aiff) &&
                  AiffFitsSampleFormat(aiff);
  CloseFile(fd);
  if (!ok) return false;
  // Two bytes a sample for one channel, whatever the channel count: 44,100 frames give 88,200 in
  // mono and in stereo.
  info.bytesPerChannel = static_cast<int32_t>(aiff.frames * 2);
  info.channels = aiff.channels;
  info.isAIFF = true;
  info.dataOffset = static_cast<int32_t>(aiff.dataOffset);
  return true;
}

// With no sidecar, or one whose resource fork is absent or empty, the file counts as mono. Once a
// fork has bytes, it must parse and its resources must give 1 or 2 channels.
bool OpenSd2(const FileSpec& file, uint64_t dataSize, SampleFileInfo& info) {
  Sidecar sidecar;
  const SidecarRead read = ReadSidecar(file, sidecar);
  if (read == SidecarRead::Damaged || read == SidecarRead::Failed) return false;
  int channels = 1;  // no resource fork: mono
  if (read == SidecarRead::Present && sidecar.hasResourceFork && !sidecar.resourceFork.empty()) {
    std::vector<ForkResource> resources;
    if (!ParseResourceFork(sidecar.resourceFork, resources)) return false;
    channels = Sd2ChannelsFromResources(resources);
    if (channels == 0) return false;
  }
  // The limit applies after the division, because only the share of one channel must fit in 32
  // bits: a stereo fork of 3,000,000,000 bytes passes as 1,500,000,000.
  const uint64_t perChannel = dataSize / static_cast<uint64_t>(channels);
  if (perChannel > uint64_t{INT32_MAX}) return false;
  info.bytesPerChannel = static_cast<int32_t>(perChannel);
  info.channels = channels;
  info.isAIFF = false;
  info.dataOffset = 0;
  return true;
}

}  // namespace

bool HasSampleFileType(const FileSpec& file) {
  if (NamedAiff(file)) return true;
  uint32_t type = 0, creator = 0;
  return GetFileTypeAndCreator(file, type, creator) == kNoErr && (type == kTypeAIFF || type == kTypeSd2f);
}

bool OpenSampleFile(const FileSpec& file, SampleFileInfo& info) {
  const bool namedAiff = NamedAiff(file);
  // Preset so that a file named ".aif" skips the type lookup and still reaches OpenAiff below. Its
  // `dataSize` stays 0, which does no harm because OpenAiff measures the file itself.
  uint32_t type = kTypeAIFF, creator = 0;
  uint64_t dataSize = 0, resourceSize = 0;
  if (!namedAiff) {
    FSRef ref;
    if (MakeFSRef(file, &ref) != kNoErr || GetForkSizes(ref, &dataSize, &resourceSize) != kNoErr ||
        GetFileTypeAndCreator(file, type, creator) != kNoErr)
      return false;
  }
  info.file = file;
  if (type == kTypeWAVE) {
    ShowNotYetAvailable(file);
    return false;
  }
  // Copied after `info.file` is set, so the copy back on success keeps the file.
  SampleFileInfo scratch = info;
  bool ok = false;
  if (type == kTypeAIFF) ok = OpenAiff(file, scratch);
  else if (type == kTypeSd2f) ok = OpenSd2(file, dataSize, scratch);
  if (ok) info = scratch;
  return ok;
}

// Each sample fills two places: 1,000 bytes are 500 samples and need 1,000 places. An odd last
// byte is not counted, and places past the needed ones are cut off before the read.
int ReadMonoAsStereo(int fd, uint32_t bytes, std::span<int16_t> destination) {
  const size_t samples = bytes / 2;
  if (destination.size() < samples * 2) return kParamErr;
  size_t frames = 0;
  return ReadFramesAsStereo(fd, 1, destination.first(samples * 2), frames);
}

int WriteSd2Resources(const FileSpec& file) {
  Sidecar sidecar;
  sidecar.hasFinderInfo = true;
  const uint32_t words[2] = {kTypeSd2f, kCreatorSd2a};
  // Stored high byte first, the type in bytes 0 to 3 and the creator in 4 to 7: w = 1, i = 0
  // shifts by 24 and puts the creator's top byte at index 4.
  for (int w = 0; w < 2; ++w)
    for (int i = 0; i < 4; ++i)
      sidecar.finderInfo[static_cast<size_t>(4 * w + i)] = static_cast<uint8_t>(words[w] >> (24 - 8 * i));
  sidecar.hasResourceFork = true;
  sidecar.resourceFork = BuildSd2ResourceFork();
  return WriteSidecar(file, sidecar);
}
