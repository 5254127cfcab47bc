/*
 * Checks the sidecar format byte by byte, then the files on disk, then the type and creator codes
 * kept in them. The helpers build sidecars by hand, as a header, 12-byte descriptors and the data
 * these point to, so that the parser and the builder are tested against bytes that neither of them
 * produced. Later tests go through the folder instead: a sidecar is written beside its file, read
 * back, and used to decide the file's type ahead of its content.
 */
#include "platform/files/Sidecar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/FileErrors.h"
#include "platform/files/FileType.h"
#include "tests/support/TempFolder.h"

namespace {

// Stores the value with its highest byte first, whatever the machine's own order: 0x00051607
// becomes 00 05 16 07. The buffer grows when it is too short, which lets Entry add descriptors to
// a bare header.
void Put32At(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  if (b.size() < at + 4) b.resize(at + 4);
  b[at] = static_cast<uint8_t>(v >> 24);
  b[at + 1] = static_cast<uint8_t>(v >> 16);
  b[at + 2] = static_cast<uint8_t>(v >> 8);
  b[at + 3] = static_cast<uint8_t>(v);
}

// A header with magic, version 2 and `count` entries.
std::vector<uint8_t> Header(uint16_t count) {
  std::vector<uint8_t> b(26, 0);
  Put32At(b, 0, 0x00051607);
  Put32At(b, 4, 0x00020000);
  b[24] = static_cast<uint8_t>(count >> 8);
  b[25] = static_cast<uint8_t>(count);
  return b;
}

// Descriptors start after the 26-byte header, so entry 1 has its id at 38, its offset at 42 and
// its length at 46. The values are stored unchecked and neither the count nor the data is touched,
// which is what lets the damaged cases lie.
void Entry(std::vector<uint8_t>& b, int index, uint32_t id, uint32_t offset, uint32_t length) {
  Put32At(b, 26 + 12 * index, id);
  Put32At(b, 30 + 12 * index, offset);
  Put32At(b, 34 + 12 * index, length);
}

// The layout Mac systems write: Finder information padded to 3760 bytes with an extended
// attribute header, the resource fork after it at 0xEE2.
std::vector<uint8_t> MacLayoutSidecar(const std::vector<uint8_t>& fork) {
  std::vector<uint8_t> b = Header(2);
  const std::string filler = "Mac OS X        ";
  std::copy(filler.begin(), filler.end(), b.begin() + 8);
  // Two descriptors end at 26 + 2 * 12 = 50, or 0x32. The padded Finder entry of 0xEB0 = 3760
  // bytes then ends at 3810, or 0xEE2, where the fork begins.
  Entry(b, 0, 9, 0x32, 0xEB0);
  Entry(b, 1, 2, 0xEE2, static_cast<uint32_t>(fork.size()));
  b.resize(0xEE2, 0);
  const std::string info = "Sd2fSd2a";
  std::copy(info.begin(), info.end(), b.begin() + 0x32);
  const std::string attr = "ATTR";
  // The attribute header follows the 32 bytes of Finder information and two bytes of padding,
  // inside the same entry.
  std::copy(attr.begin(), attr.end(), b.begin() + 0x32 + 34);
  b.insert(b.end(), fork.begin(), fork.end());
  return b;
}

}  // namespace

TEST(Sidecar, ReadsTheMacLayoutWithItsPadding) {
  const std::vector<uint8_t> fork = {0, 0, 1, 0, 0xAB, 0xCD};
  Sidecar s;
  ASSERT_EQ(ParseSidecar(MacLayoutSidecar(fork), s), SidecarRead::Present);
  EXPECT_TRUE(s.hasFinderInfo);
  // Only the first bytes of the long entry are the Finder information; the length of 3760 must not
  // make the parser refuse it.
  EXPECT_EQ(std::string(s.finderInfo.begin(), s.finderInfo.begin() + 8), "Sd2fSd2a");
  EXPECT_TRUE(s.hasResourceFork);
  EXPECT_EQ(s.resourceFork, fork);
}

TEST(Sidecar, EntriesInAnyOrder) {
  std::vector<uint8_t> b = Header(2);
  // The fork takes bytes 50 to 52 and the Finder information 53 to 84, so a parser that relied on
  // the order of entries or on even offsets would fail.
  Entry(b, 0, 2, 50, 3);   // fork first
  Entry(b, 1, 9, 53, 32);  // then the Finder information
  b.resize(50);
  b.insert(b.end(), {7, 8, 9});
  const std::string info = "AIFFabcd";
  b.insert(b.end(), info.begin(), info.end());
  b.resize(53 + 32, 0);
  Sidecar s;
  ASSERT_EQ(ParseSidecar(b, s), SidecarRead::Present);
  EXPECT_EQ(s.resourceFork, (std::vector<uint8_t>{7, 8, 9}));
  EXPECT_EQ(std::string(s.finderInfo.begin(), s.finderInfo.begin() + 8), "AIFFabcd");
}

TEST(Sidecar, OurOwnLayoutIsTheMacHeaderWithTwoEntries) {
  Sidecar s;
  s.hasFinderInfo = true;
  const std::string info = "Sd2fSd2a";
  std::copy(info.begin(), info.end(), s.finderInfo.begin());
  s.hasResourceFork = true;
  s.resourceFork = {1, 2, 3, 4, 5};
  const std::vector<uint8_t> b = BuildSidecar(s);
  std::vector<uint8_t> expected = Header(2);
  // The Finder information starts at 50, right after two descriptors, and its 32 bytes put the
  // fork at 82 with no padding between.
  Entry(expected, 0, 9, 50, 32);
  Entry(expected, 1, 2, 82, 5);
  expected.insert(expected.end(), info.begin(), info.end());
  expected.resize(82, 0);
  expected.insert(expected.end(), {1, 2, 3, 4, 5});
  EXPECT_EQ(b, expected);
}

TEST(Sidecar, DamagedSidecarsAreRefusedWithoutChangingTheResult) {
  struct Case { const char* what; std::vector<uint8_t> bytes; };
  std::vector<Case> cases;
  {
    auto b = Header(0);
    // Cut below the 26 bytes of a full header.
    b.resize(20);
    cases.push_back({"short header", b});
  }
  {
    auto b = Header(0);
    // Changes the last byte of the magic number from 07 to 06.
    b[3] = 0x06;
    cases.push_back({"bad magic", b});
  }
  {
    auto b = Header(0);
    Put32At(b, 4, 0x00010000);
    cases.push_back({"version 1", b});
  }
  {
    // Three descriptors would need 26 + 36 = 62 bytes, but the buffer ends at 26.
    auto b = Header(3);  // three descriptors announced, none present
    cases.push_back({"descriptors past the end", b});
  }
  {
    auto b = Header(1);
    // The data would run from 38 to 138 in a file of 38 bytes.
    Entry(b, 0, 2, 38, 100);  // fork longer than the file
    cases.push_back({"entry past the end", b});
  }
  {
    auto b = Header(1);
    // In 32 bits the sum wraps to 0x10, which looks as if it lay inside the file, so the bounds
    // check must not add in 32 bits.
    Entry(b, 0, 9, 0xFFFFFFF0u, 0x20);  // offset + length wraps 32 bits
    cases.push_back({"entry offset wrapping", b});
  }
  for (const Case& c : cases) {
    Sidecar s;
    // The marker shows whether a refused parse wrote to the result.
    s.resourceFork = {42};
    EXPECT_EQ(ParseSidecar(c.bytes, s), SidecarRead::Damaged) << c.what;
    EXPECT_EQ(s.resourceFork, std::vector<uint8_t>{42}) << c.what;
  }
}

TEST(Sidecar, WrittenBesideTheFileAndReadBack) {
  TempFolder dir;
  WriteBytes(dir.Path("take"), Bytes("data"));
  Sidecar none;
  EXPECT_EQ(ReadSidecar(dir.File("take"), none), SidecarRead::Absent);
  Sidecar s;
  s.hasResourceFork = true;
  s.resourceFork = {9, 9, 9};
  ASSERT_EQ(WriteSidecar(dir.File("take"), s), kNoErr);
  EXPECT_TRUE(PathExists(dir.Path("._take")));
  Sidecar back;
  ASSERT_EQ(ReadSidecar(dir.File("take"), back), SidecarRead::Present);
  EXPECT_EQ(back.resourceFork, s.resourceFork);
  // Writing the sidecar leaves no temporary file behind either.
  EXPECT_EQ(NamesIn(dir.path), (std::set<std::string>{"take", "._take"}));
}

TEST(Sidecar, WriteReplacesASymlinkInsteadOfFollowingIt) {
  TempFolder dir;
  WriteBytes(dir.Path("take"), Bytes("data"));
  WriteBytes(dir.Path("victim"), Bytes("keep me"));
  // Writing through this link would overwrite "victim", a file unrelated to the sidecar.
  ASSERT_EQ(::symlink(dir.Path("victim").c_str(), dir.Path("._take").c_str()), 0);
  Sidecar s;
  s.hasResourceFork = true;
  s.resourceFork = {1};
  ASSERT_EQ(WriteSidecar(dir.File("take"), s), kNoErr);
  EXPECT_EQ(ReadBytes(dir.Path("victim")), Bytes("keep me"));
  struct stat st {};
  // lstat looks at the name itself; stat would follow a link and report a regular file in both
  // cases.
  ASSERT_EQ(::lstat(dir.Path("._take").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
}

TEST(FileType, SidecarFirstThenContent) {
  TempFolder dir;
  // The explicit length of 12 keeps the NUL bytes. The literals are split after \x10 because an
  // "A" straight after it would be read as part of the hex number. Both marks have to agree: RIFF
  // with AIFF gives type 0, as do content that is too short and an empty file.
  const struct { const char* name; std::string content; uint32_t type; } cases[] = {
      {"a", std::string("FORM\0\0\0\x10" "AIFF", 12), kTypeAIFF},
      {"b", std::string("FORM\0\0\0\x10" "AIFC", 12), kTypeAIFF},
      {"c", std::string("RIFF\0\0\0\x10" "WAVE", 12), kTypeWAVE},
      {"d", std::string("RIFF\0\0\0\x10" "AIFF", 12), 0},
      {"e", "FORM", 0},
      {"f", "", 0},
  };
  for (const auto& c : cases) {
    WriteBytes(dir.Path(c.name), Bytes(c.content));
    // Starting from 1 proves that an unknown type is really written as 0 and not just left alone.
    uint32_t type = 1, creator = 1;
    ASSERT_EQ(GetFileTypeAndCreator(dir.File(c.name), type, creator), kNoErr) << c.name;
    EXPECT_EQ(type, c.type) << c.name;
    EXPECT_EQ(creator, 0u) << c.name;
  }
  // An AIFF-looking file whose sidecar says otherwise is what its sidecar says.
  ASSERT_EQ(SetFileTypeAndCreator(dir.File("a"), kTypeSd2f, kCreatorSd2a), kNoErr);
  uint32_t type = 0, creator = 0;
  // The content still begins with FORM and AIFF, so this answer can come only from the sidecar.
  ASSERT_EQ(GetFileTypeAndCreator(dir.File("a"), type, creator), kNoErr);
  EXPECT_EQ(type, kTypeSd2f);
  EXPECT_EQ(creator, kCreatorSd2a);
  // A damaged sidecar counts as none.
  WriteBytes(dir.Path("._b"), Bytes("garbage that is not a sidecar"));
  ASSERT_EQ(GetFileTypeAndCreator(dir.File("b"), type, creator), kNoErr);
  EXPECT_EQ(type, kTypeAIFF);
  EXPECT_EQ(GetFileTypeAndCreator(dir.File("missing"), type, creator), kFileNotFoundErr);
}

TEST(FileType, SettingTheTypeKeepsTheResourceFork) {
  TempFolder dir;
  WriteBytes(dir.Path("take"), Bytes("data"));
  // Starts from the padded layout, so setting the type has to read a sidecar laid out differently
  // from our own and still keep its fork.
  WriteBytes(dir.Path("._take"), MacLayoutSidecar({5, 6, 7}));
  ASSERT_EQ(SetFileTypeAndCreator(dir.File("take"), kTypeAIFF, kCreatorSd2a), kNoErr);
  Sidecar s;
  ASSERT_EQ(ReadSidecar(dir.File("take"), s), SidecarRead::Present);
  EXPECT_EQ(s.resourceFork, (std::vector<uint8_t>{5, 6, 7}));
  // Type and creator are the first eight bytes, each stored as four characters in reading order.
  EXPECT_EQ(std::string(s.finderInfo.begin(), s.finderInfo.begin() + 8), "AIFFSd2a");
}
