// Storage and image of the library references.
#include "data/libraries/LibraryReferences.h"

#include "data/codecs/ByteCodec.h"
#include "platform/files/Alias.h"

// Holds the one shared set of library references and converts it to and from a fixed 960-byte
// image. Encoding stores each alias only as its length, and decoding fills the caller's arrays
// without touching the global, so the caller has to join the replies and sizes with the alias
// bytes itself. The noFile and readPartly marks are not part of the image.
LibraryReferenceBlock gLibraryReferences;
StandardFileReply& gWorkingFileReply = gLibraryReferences.slots[kWorkingReplySlot].reply;

namespace {
// Sizes start after ten 4-byte zero handles: slot 3's size lies at 40 + 4 * 3 = 52.
constexpr size_t kSizes = 40;
constexpr size_t kReplies = 80;
}  // namespace

void EncodeLibraryReferenceBlock(const LibraryReferenceBlock& block,
                                 std::span<uint8_t, kLibraryReferenceBlockSize> out) {
  ByteWriter w(out);
  for (int s = 0; s < kLibraryReferenceSlots; ++s) {
    const LibraryReferenceSlot& slot = block.slots[s];
    w.Pointer(4 * static_cast<size_t>(s));
    w.I32(kSizes + 4 * static_cast<size_t>(s), static_cast<int32_t>(slot.alias.size()));
    EncodeStandardFileReply(
        slot.reply,
        out.subspan(kReplies + kStandardFileReplySize * static_cast<size_t>(s))
            .first<kStandardFileReplySize>());
  }
}

DecodeResult DecodeLibraryReferenceBlock(std::span<const uint8_t> image,
                                         StandardFileReply (&replies)[kLibraryReferenceSlots],
                                         int32_t (&aliasSizes)[kLibraryReferenceSlots]) {
  if (image.size() < kLibraryReferenceBlockSize) return ShortImage();
  ByteReader r(image);
  StandardFileReply scratchReplies[kLibraryReferenceSlots];
  int32_t scratchSizes[kLibraryReferenceSlots];
  DecodeResult result;
  for (int s = 0; s < kLibraryReferenceSlots; ++s) {
    scratchSizes[s] = r.I32(kSizes + 4 * static_cast<size_t>(s));
    if (scratchSizes[s] < 0 || scratchSizes[s] > static_cast<int32_t>(kMaxAliasBytes))
      return Damaged();
    const DecodeResult reply = DecodeStandardFileReply(
        r.Sub(kReplies + kStandardFileReplySize * static_cast<size_t>(s), kStandardFileReplySize),
        scratchReplies[s]);
    for (int i = 0; i < reply.clampCount && i < DecodeResult::kNamesKept; ++i)
      result.NoteClamp(reply.clamped[i]);
  }
  // Copied only once all ten sizes have passed, so a bad size in the last slot still leaves the
  // outputs untouched.
  for (int s = 0; s < kLibraryReferenceSlots; ++s) {
    replies[s] = scratchReplies[s];
    aliasSizes[s] = scratchSizes[s];
  }
  return result;
}
