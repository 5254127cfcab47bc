// Standard file replies and their images.
#include "data/files/StandardFileReply.h"

#include "data/codecs/ByteCodec.h"
#include "data/files/FileSpecImage.h"

// Turns a dialog reply into its 88-byte image and back, and holds the reply for the Setup file.
// Both directions use the offsets below and hand the file part to the FileSpec image code, so a
// decoded reply has a file name but an empty folder.
StandardFileReply gSetupFileReply;

namespace {
constexpr size_t kGood = 0;
constexpr size_t kReplacing = 1;
constexpr size_t kFileType = 2;
// The nested image takes 70 bytes, 6 to 75, which puts the script at 76. The last field's two
// bytes are 86 and 87, which fills the 88.
constexpr size_t kFile = 6;
constexpr size_t kScript = 76;
constexpr size_t kFlags = 78;
constexpr size_t kIsFolder = 80;
constexpr size_t kIsVolume = 81;
constexpr size_t kReserved1 = 82;
constexpr size_t kReserved2 = 86;
}  // namespace

void EncodeStandardFileReply(const StandardFileReply& reply,
                             std::span<uint8_t, kStandardFileReplySize> out) {
  ByteWriter w(out);
  w.U8(kGood, reply.good ? 1 : 0);
  w.U8(kReplacing, reply.replacing ? 1 : 0);
  w.U32(kFileType, reply.fileType);
  EncodeFileSpecImage(reply.file, out.subspan<kFile, kFileSpecImageSize>());
  w.I16(kScript, reply.script);
  w.I16(kFlags, reply.flags);
  w.U8(kIsFolder, reply.isFolder);
  w.U8(kIsVolume, reply.isVolume);
  w.Bytes(kReserved1, reply.reserved1, sizeof reply.reserved1);
  w.Bytes(kReserved2, reply.reserved2, sizeof reply.reserved2);
}

DecodeResult DecodeStandardFileReply(std::span<const uint8_t> image, StandardFileReply& out) {
  if (image.size() < kStandardFileReplySize) return ShortImage();
  ByteReader r(image);
  // Decoding into a scratch reply keeps `out` whole until the last field is read. The returned
  // result carries only the notes from decoding the file name.
  StandardFileReply scratch;
  scratch.good = r.U8(kGood) != 0;
  scratch.replacing = r.U8(kReplacing) != 0;
  scratch.fileType = r.U32(kFileType);
  DecodeResult result = DecodeFileSpecImage(r.Sub(kFile, kFileSpecImageSize), scratch.file);
  scratch.script = r.I16(kScript);
  scratch.flags = r.I16(kFlags);
  scratch.isFolder = r.U8(kIsFolder);
  scratch.isVolume = r.U8(kIsVolume);
  r.Bytes(kReserved1, scratch.reserved1, sizeof scratch.reserved1);
  r.Bytes(kReserved2, scratch.reserved2, sizeof scratch.reserved2);
  out = scratch;
  return result;
}
