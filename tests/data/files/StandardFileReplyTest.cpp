/*
 * Checks the 88-byte image of a file reply and the 70-byte image of a file spec against bytes laid
 * out by hand. The reply is decoded, compared field by field and encoded again. Short images,
 * overlong names and the Mac Roman conversion follow.
 */
#include "data/files/StandardFileReply.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "data/files/FileSpecImage.h"

namespace {

// The image of a confirmed reply for "Concert Setup", type 'SupV', written out by hand.
std::array<uint8_t, 88> ConcertReplyImage() {
  std::array<uint8_t, 88> b{};
  b[0] = 1;                                    // good
  b[1] = 1;                                    // replacing
  std::memcpy(&b[2], "SupV", 4);               // type
  b[6] = 0xFF; b[7] = 0xFF;                    // volume -1
  b[8] = 0; b[9] = 0; b[10] = 0; b[11] = 1;    // folder known
  // The length byte is followed by a field of 63 bytes, up to byte 75. The unused ones stay zero,
  // and the encoder must reproduce them.
  b[12] = 13;
  std::memcpy(&b[13], "Concert Setup", 13);
  b[76] = 0x00; b[77] = 0x02;                  // script
  b[78] = 0x80; b[79] = 0x01;                  // flags
  b[80] = 1; b[81] = 0;
  b[82] = 0xDE; b[83] = 0xAD; b[84] = 0xBE; b[85] = 0xEF;
  b[86] = 0x12; b[87] = 0x34;
  return b;
}

}  // namespace

TEST(StandardFileReply, ImageRoundTripsFieldByField) {
  const auto image = ConcertReplyImage();
  StandardFileReply reply;
  ASSERT_TRUE(DecodeStandardFileReply(image, reply).ok());
  EXPECT_TRUE(reply.good);
  EXPECT_TRUE(reply.replacing);
  EXPECT_EQ(reply.fileType, 0x53757056u);
  EXPECT_EQ(reply.file.name, "Concert Setup");
  EXPECT_EQ(reply.file.folder, "");  // stored numbers are never taken as a place
  EXPECT_EQ(reply.script, 2);
  EXPECT_EQ(reply.flags, static_cast<int16_t>(0x8001));
  EXPECT_EQ(reply.isFolder, 1);
  EXPECT_EQ(reply.reserved1[3], 0xEF);
  EXPECT_EQ(reply.reserved2[1], 0x34);

  // Decoding leaves the folder empty, and an empty folder encodes as 0 in byte 11. A folder is
  // needed to get the stored 1 back.
  reply.file.folder = "/home/u";
  std::array<uint8_t, 88> again{};
  EncodeStandardFileReply(reply, again);
  EXPECT_EQ(again, image);

  reply.file.folder.clear();
  EncodeStandardFileReply(reply, again);
  EXPECT_EQ(again[11], 0);  // no folder known
}

TEST(StandardFileReply, ShortImageChangesNothingAndLongNamesAreClamped) {
  StandardFileReply reply;
  reply.file.name = "keep";
  const auto image = ConcertReplyImage();
  EXPECT_EQ(DecodeStandardFileReply(std::span(image).first(87), reply).status,
            DecodeStatus::ShortImage);
  EXPECT_EQ(reply.file.name, "keep");

  auto bad = image;
  bad[12] = 200;  // more than a Str63 holds: the 63 bytes of the field are taken
  const DecodeResult r = DecodeStandardFileReply(bad, reply);
  EXPECT_TRUE(r.ok());
  EXPECT_TRUE(r.WasClamped("name"));
  // The zeros after the text count too: 13 letters and 50 zero bytes, so the name is not cut at
  // the first zero.
  EXPECT_EQ(reply.file.name.size(), 63u);
  EXPECT_EQ(reply.file.name.substr(0, 13), "Concert Setup");
}

TEST(FileSpecImage, NamesAreMacRomanAndCutAt63Bytes) {
  std::array<uint8_t, 70> image{};
  // The name has four characters, so its length is 4 in Mac Roman, and the last one lands at 7 + 3
  // = 10.
  EncodeFileSpecImage(FileSpec{"/x", "Caf\u00E9"}, image);
  EXPECT_EQ(image[6], 4);
  EXPECT_EQ(image[10], 0x8E);  // e-acute in Mac Roman
  EncodeFileSpecImage(FileSpec{"/x", std::string(80, 'a')}, image);
  EXPECT_EQ(image[6], 63);
  FileSpec back;
  // Bytes 7 to 9 still hold the letter a from the long name. The new length hides the rest.
  image[6] = 4;
  image[10] = 0x8E;
  ASSERT_TRUE(DecodeFileSpecImage(image, back).ok());
  EXPECT_EQ(back.name, "aaa\u00E9");
}
