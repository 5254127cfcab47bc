// File location images.
#include "data/files/FileSpecImage.h"

#include <string>

#include "data/codecs/ByteCodec.h"
#include "data/codecs/MacRoman.h"

namespace {
// Converts a file location to and from a fixed 70-byte image. Both directions share these offsets,
// and the name check runs the same conversion and cut as the encoder, so it predicts what a later
// decode gives back.
constexpr size_t kVolume = 0;
constexpr size_t kFolder = 2;
constexpr size_t kName = 6;
}  // namespace

void EncodeFileSpecImage(const FileSpec& location, std::span<uint8_t, kFileSpecImageSize> out) {
  ByteWriter w(out);
  std::fill(out.begin(), out.end(), uint8_t{0});
  w.I16(kVolume, -1);
  w.I32(kFolder, location.folder.empty() ? 0 : 1);
  // Cut after the conversion, since the limit counts Mac Roman bytes: forty "é" are 80 bytes in
  // UTF-8 but 40 here and stay whole.
  const std::string name = CutToStr63(Utf8ToMacRoman(location.name));
  w.U8(kName, static_cast<uint8_t>(name.size()));
  w.Bytes(kName + 1, name.data(), name.size());
}

std::string StoredFormOfName(std::string_view name) {
  return MacRomanToUtf8(CutToStr63(Utf8ToMacRoman(name)));
}

bool NameKeepsInStoredForm(std::string_view name) { return StoredFormOfName(name) == name; }

DecodeResult DecodeFileSpecImage(std::span<const uint8_t> image, FileSpec& out) {
  if (image.size() < kFileSpecImageSize) return ShortImage();
  ByteReader r(image);
  DecodeResult result;
  // A length byte of 200 becomes 63, so the read from offset 7 stops at the end of the 70 bytes.
  const size_t length = result.Clamp<size_t>("name", r.U8(kName), 0, kStr63Length);
  std::string name(length, '\0');
  r.Bytes(kName + 1, name.data(), length);
  FileSpec scratch;
  scratch.name = MacRomanToUtf8(name);
  out = std::move(scratch);
  return result;
}
