// Opening a Sample Library entry's file for a loader: the alias resolved, the entry refreshed
// when its file moved, the data fork opened read-only and placed at the sound. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files/FileSpec.h"

struct SampleFileRecord;

// What a loader reads from an opened entry.
struct OpenedSampleFile {
  int fd = -1;
  int32_t channels = 0;  // 1 or 2
  int32_t frames = 0;    // frames of sound the entry describes
  int32_t dataOffset = 0;  // where the sound starts in the data fork
  std::string name;
  FileSpec file;           // the resolved file
  bool refreshed = false;  // the file had moved or changed: the entry was read again
};

// The entry cannot be used: none, marked missing, not describing sample data, or its alias
// finds nothing.
constexpr int kSampleFileMissing = 1;

// 0 with `out` open, kSampleFileMissing, or the file result of opening or positioning (the
// file is then closed again).
int OpenZoneSampleFile(SampleFileRecord* entry, OpenedSampleFile& out);

// Closes the file of `opened` when it is open.
void CloseZoneSampleFile(OpenedSampleFile& opened);
