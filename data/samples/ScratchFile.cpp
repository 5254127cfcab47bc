// Reading the left channel of the scratch file's frames.
#include "data/samples/ScratchFile.h"

#include <cstdio>
#include <memory>

#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"
#include "platform/files/StandardFolders.h"

namespace {

constexpr int kFrameBytes = 4;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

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
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return -1;
  int32_t read = 0;
  unsigned char frame[kFrameBytes];
  while (read < frames && std::fread(frame, 1, kFrameBytes, file.get()) == kFrameBytes)
    left[read++] = static_cast<int16_t>(static_cast<uint16_t>(frame[0] << 8 | frame[1]));
  return read;
}
