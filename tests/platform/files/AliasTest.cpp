#include "platform/files/Alias.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <filesystem>
#include <string>

#include "platform/files/FileErrors.h"
#include "tests/support/TempFolder.h"

TEST(Alias, ResolvesFoundChangedOrNotFound) {
  TempFolder dir;
  WriteBytes(dir.Path("Loop"), Bytes("a"));
  std::vector<uint8_t> alias;
  ASSERT_EQ(MakeAlias(dir.File("Loop"), alias), kNoErr);
  ASSERT_GE(alias.size(), 4u);
  EXPECT_EQ(std::string(alias.begin(), alias.begin() + 4), "VXAL");

  FileSpec found;
  EXPECT_EQ(ResolveAlias(alias, found), AliasResolution::Found);
  EXPECT_EQ(found, dir.File("Loop"));

  // Renamed in its folder: found again by its inode.
  ASSERT_EQ(::rename(dir.Path("Loop").c_str(), dir.Path("Loop moved").c_str()), 0);
  EXPECT_EQ(ResolveAlias(alias, found), AliasResolution::Changed);
  EXPECT_EQ(found, dir.File("Loop moved"));

  // Another file now has the old name: changed.
  WriteBytes(dir.Path("Loop"), Bytes("b"));
  EXPECT_EQ(ResolveAlias(alias, found), AliasResolution::Changed);
  EXPECT_EQ(found, dir.File("Loop"));

  ::unlink(dir.Path("Loop").c_str());
  ::unlink(dir.Path("Loop moved").c_str());
  found = FileSpec{"/untouched", "x"};
  EXPECT_EQ(ResolveAlias(alias, found), AliasResolution::NotFound);
  EXPECT_EQ(found, (FileSpec{"/untouched", "x"}));
  EXPECT_EQ(MakeAlias(dir.File("Loop"), alias), kFileNotFoundErr);
}

TEST(Alias, ForeignOrDamagedBytesAreNotFound) {
  TempFolder dir;
  WriteBytes(dir.Path("Loop"), Bytes("a"));
  std::vector<uint8_t> good;
  ASSERT_EQ(MakeAlias(dir.File("Loop"), good), kNoErr);
  std::vector<std::vector<uint8_t>> cases;
  cases.push_back({});
  cases.push_back(std::vector<uint8_t>(good.begin(), good.end() - 1));  // cut path
  auto version = good; version[5] = 3; cases.push_back(version);
  auto magic = good; magic[0] = 0; cases.push_back(magic);
  auto length = good; length[25] = static_cast<uint8_t>(length[25] + 1); cases.push_back(length);
  // A foreign alias record of 150 bytes as an old Setup carries it.
  std::vector<uint8_t> foreign(150, 0);
  foreign[4] = 0; foreign[5] = 150; foreign[7] = 2;
  cases.push_back(foreign);
  for (size_t i = 0; i < cases.size(); ++i) {
    FileSpec out;
    EXPECT_EQ(ResolveAlias(cases[i], out), AliasResolution::NotFound) << "case " << i;
  }
}

// An alias made from a folder finds the file at the same place relative to another folder
// first (a folder copied whole), then the recorded path; an alias without a relative place,
// as older Setups carry it, still resolves by its path.
TEST(Alias, TheRelativePlaceComesBeforeTheRecordedPath) {
  TempFolder dir;
  std::filesystem::create_directories(dir.Path("A/Libraries"));
  WriteBytes(dir.Path("A/Libraries/Zones"), Bytes("a"));
  std::vector<uint8_t> alias;
  ASSERT_EQ(MakeAlias(FileSpec{dir.Path("A/Libraries"), "Zones"}, alias, dir.Path("A")), kNoErr);
  std::filesystem::copy(dir.Path("A"), dir.Path("B"), std::filesystem::copy_options::recursive);

  FileSpec found;
  EXPECT_EQ(ResolveAlias(alias, found, dir.Path("B")), AliasResolution::Changed);
  EXPECT_EQ(found, (FileSpec{dir.Path("B/Libraries"), "Zones"}));
  EXPECT_EQ(ResolveAlias(alias, found, dir.Path("A")), AliasResolution::Found);
  EXPECT_EQ(found, (FileSpec{dir.Path("A/Libraries"), "Zones"}));
  EXPECT_EQ(ResolveAlias(alias, found, dir.Path("Elsewhere")), AliasResolution::Found);
  EXPECT_EQ(found, (FileSpec{dir.Path("A/Libraries"), "Zones"}));
  EXPECT_EQ(ResolveAlias(alias, found), AliasResolution::Found);

  // The same alias as the first format wrote it: no relative place, version 1.
  std::vector<uint8_t> old(alias.begin(), alias.end() - 2 - std::string("Libraries/Zones").size());
  old[5] = 1;
  old[6] = static_cast<uint8_t>(old.size() >> 8);
  old[7] = static_cast<uint8_t>(old.size());
  EXPECT_EQ(ResolveAlias(old, found, dir.Path("B")), AliasResolution::Found);
  EXPECT_EQ(found, (FileSpec{dir.Path("A/Libraries"), "Zones"}));
}
