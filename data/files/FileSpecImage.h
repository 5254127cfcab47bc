// The 70-byte file location image stored in records and replies: volume (int16),
// parent folder (int32) and the name as a Str63 in Mac Roman.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/codecs/DecodeResult.h"
#include "platform/files/FileSpec.h"

constexpr size_t kFileSpecImageSize = 70;

// Volume -1 and folder 1 when the location has a folder, else 0: a folder path has no number, so
// the stored numbers only tell whether a folder was known. The name is cut to 63 bytes.
void EncodeFileSpecImage(const FileSpec& location, std::span<uint8_t, kFileSpecImageSize> out);

// The name as its stored form reads back (Mac Roman cut to 63 bytes; a character with no
// Mac Roman form reads back as "?").
std::string StoredFormOfName(std::string_view name);
// Whether the name reads back from its stored form as it is.
bool NameKeepsInStoredForm(std::string_view name);

// The name only: the stored volume and folder numbers are never interpreted, so the folder
// comes back empty (unknown). A length byte over 63 is clamped ("name").
DecodeResult DecodeFileSpecImage(std::span<const uint8_t> image, FileSpec& out);
