// The reply of the save and open dialogs and its 88-byte image, as Setup files store it.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "data/codecs/DecodeResult.h"
#include "platform/files/FileSpec.h"

struct StandardFileReply {
  bool good = false;       // the dialog was confirmed
  bool replacing = false;  // an existing file is replaced
  uint32_t fileType = 0;
  FileSpec file;
  int16_t script = 0;
  int16_t flags = 0;
  uint8_t isFolder = 0;
  uint8_t isVolume = 0;
  uint8_t reserved1[4] = {};
  uint8_t reserved2[2] = {};
};

constexpr size_t kStandardFileReplySize = 88;

void EncodeStandardFileReply(const StandardFileReply& reply,
                             std::span<uint8_t, kStandardFileReplySize> out);
DecodeResult DecodeStandardFileReply(std::span<const uint8_t> image, StandardFileReply& out);

// The reply every library reader, writer and dialog works on: slot 7 of gLibraryReferences.
extern StandardFileReply& gWorkingFileReply;
// Names the Setup file; library file names are made from it. Main thread only.
extern StandardFileReply gSetupFileReply;
