// A file's four-character type and creator: from its sidecar when it has one, else from its
// content (AIFF and WAVE are known by their first twelve bytes), else unknown (0).
#pragma once

#include <cstdint>

#include "platform/files/FileSpec.h"

constexpr uint32_t FourCharCode(const char (&text)[5]) {
  return (uint32_t{static_cast<uint8_t>(text[0])} << 24) |
         (uint32_t{static_cast<uint8_t>(text[1])} << 16) |
         (uint32_t{static_cast<uint8_t>(text[2])} << 8) | uint32_t{static_cast<uint8_t>(text[3])};
}

constexpr uint32_t kTypeAIFF = FourCharCode("AIFF");
constexpr uint32_t kTypeWAVE = FourCharCode("WAVE");
constexpr uint32_t kTypeSd2f = FourCharCode("Sd2f");
constexpr uint32_t kCreatorSd2a = FourCharCode("Sd2a");

// Main thread. -43 when the file does not exist; a damaged sidecar counts as none.
int GetFileTypeAndCreator(const FileSpec& location, uint32_t& type, uint32_t& creator);

// Main thread. Sets type and creator in the file's sidecar, keeping its resource fork.
int SetFileTypeAndCreator(const FileSpec& location, uint32_t type, uint32_t creator);
