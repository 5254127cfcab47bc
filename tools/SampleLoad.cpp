// Checking and loading the renderer's sample file through the program's own sample-file code.
#include "tools/SampleLoad.h"

#include <filesystem>
#include <span>

#include "data/files/FileErrorAlert.h"
#include "data/samples/SampleConversion.h"
#include "engine/memory/AudioMemory.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"

namespace {

// Checks a sample file and reads it into the Sample Buffer. CheckSampleFile turns a path into a
// SampleFileInfo, and LoadSampleFile later uses that record's data offset, channel count and size
// without checking the format again, so it should only be given a record that passed the check.
constexpr const char* kWrongFormat =
    "Wrong Sample Format! One or more of the found samples were not 44.1 kHz, 16 bits. Those "
    "are not added to the library.";

// Falls back to the bare number for errors without a message of their own.
std::string ErrorText(int err) {
  const char* text = FileErrorAlertMessage(err);
  return text ? std::string(text) : "file error " + std::to_string(err);
}

}  // namespace

bool CheckSampleFile(const std::string& path, SampleFileInfo& info, std::string& message) {
  std::error_code ignored;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
  FileSpec file;
  int fd = -1;
  if (absolute.empty() || !FileSpecFromPath(absolute.string(), file)) {
    message = "cannot read " + path + ": " + ErrorText(kBadNameErr);
    return false;
  }
  // Opened only to tell a file that cannot be read from one in the wrong format; the descriptor is
  // closed again at once.
  if (const int err = OpenForReading(file, fd); err != kNoErr) {
    message = "cannot read " + path + ": " + ErrorText(err);
    return false;
  }
  CloseFile(fd);
  SampleFileInfo checked;
  if (!OpenSampleFile(file, checked)) {
    message = path + ": " + kWrongFormat;
    return false;
  }
  // The caller's record changes only on success.
  info = checked;
  return true;
}

bool LoadSampleFile(const SampleFileInfo& info, int32_t frame, int32_t& loaded,
                    std::string& message) {
  loaded = 0;
  const int64_t fileFrames = info.bytesPerChannel / 2;
  // Frames left from the start position: 200 for frame 88000 in a buffer of 88200. A start outside
  // the buffer leaves none, which loads nothing and still succeeds.
  const int64_t room = frame >= 0 && frame < gSampleFrames ? int64_t{gSampleFrames} - frame : 0;
  const int64_t frames = fileFrames < room ? fileFrames : room;
  if (frames == 0) return true;
  int fd = -1;
  int err = OpenForReading(info.file, fd);
  if (err == kNoErr) {
    err = SeekTo(fd, static_cast<uint64_t>(info.dataOffset));
    const std::span<int16_t> destination(gSampleBuffer + 2 * int64_t{frame},
                                         static_cast<size_t>(2 * frames));
    if (err == kNoErr) {
      // The mono read is given a byte count: 100 frames are 200 bytes, which spread to 200 values
      // in the destination.
      err = info.channels == 1
                ? ReadMonoAsStereo(fd, static_cast<uint32_t>(2 * frames), destination)
                : ReadSamplesBigEndian(fd, destination);
    }
    CloseFile(fd);
  }
  if (err != kNoErr) {
    message = "cannot read " + info.file.name + ": " + ErrorText(err);
    return false;
  }
  loaded = static_cast<int32_t>(frames);
  return true;
}
