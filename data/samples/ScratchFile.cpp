// The scratch folder's files: their paths, opening them without following links, and the left
// channel of the scratch file's frames.
#include "data/samples/ScratchFile.h"

#include <algorithm>
#include <span>

#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"
#include "platform/files/StandardFolders.h"

namespace {

// Makes paths in the scratch folder, opens its files through OpenPrivateFile, and reads frames in
// chunks of up to 1,024, keeping the first of the two samples in each.
constexpr int kFrameBytes = 4;

}  // namespace

bool ScratchFilePath(std::string& path) {
  std::string folder;
  if (ScratchFolder(folder) != kNoErr) return false;
  path = folder + "/" + kScratchFileName;
  return true;
}

int OpenScratchFolderFile(const char* name, bool create, int& fd) {
  std::string folder;
  if (const int err = ScratchFolder(folder); err != kNoErr) return err;
  return OpenPrivateFile(FileSpec{folder, name}, create, fd);
}

int32_t ReadScratchLeftSamples(const std::string& path, int32_t frames, int16_t* left) {
  FileSpec location;
  int fd = -1;
  if (!FileSpecFromPath(path, location) || OpenPrivateFile(location, false, fd) != kNoErr) return -1;
  int32_t read = 0;
  uint8_t chunk[kFrameBytes * 1024];
  while (read < frames) {
    const auto want = static_cast<size_t>(std::min(frames - read, 1024));
    size_t got = 0;
    const int err = ReadUpTo(fd, std::span<uint8_t>(chunk, want * kFrameBytes), got);
    // Only whole frames count: 10 bytes give 2 frames and the last 2 bytes are dropped. Bytes FF
    // FE become -2 through the unsigned step.
    for (size_t i = 0; i + kFrameBytes <= got; i += kFrameBytes)
      left[read++] = static_cast<int16_t>(static_cast<uint16_t>(chunk[i] << 8 | chunk[i + 1]));
    // Frames read before an error are kept and counted, so a read error returns like a short file;
    // -1 is for a failed opening.
    if (err != kNoErr || got < want * kFrameBytes) break;
  }
  CloseFile(fd);
  return read;
}
