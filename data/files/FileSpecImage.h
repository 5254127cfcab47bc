// The 70-byte file location image stored in records and replies: volume (int16),
// parent folder (int32) and the name as a Str63 in Mac Roman.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "data/codecs/DecodeResult.h"
#include "platform/files/FileSpec.h"

constexpr size_t kFileSpecImageSize = 70;

// Volume -1 and folder 1 when the location has a folder, else 0: a folder path has no number, so
// the stored numbers only tell whether a folder was known. The name is cut to 63 bytes.
void EncodeFileSpecImage(const FileSpec& location, std::span<uint8_t, kFileSpecImageSize> out);

// The name only: the stored volume and folder numbers are never interpreted, so the folder
// comes back empty (unknown). A length byte over 63 is clamped ("name").
DecodeResult DecodeFileSpecImage(std::span<const uint8_t> image, FileSpec& out);
