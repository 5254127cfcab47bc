/*
 * Checks how a folder and a name join into a path and split again, which names are refused, and
 * which alert codes the errno values become. The functions are called on plain values, so a path
 * such as /home/u/Documents need not exist and no test here makes a file.
 */
#include "platform/files/FileSpec.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/files/FileErrors.h"

TEST(FileSpec, NamesThatWouldLeaveTheFolderAreRefused) {
  // The name "..." is ordinary, although "." and ".." are not. The name with a NUL inside needs
  // its length of 3 spelled out, or the string would end after the "a".
  const struct { std::string name; bool safe; } cases[] = {
      {"Rec 001", true},  {"._Rec 001", true}, {"a.b", true},   {"", false},
      {".", false},       {"..", false},       {"a/b", false},  {"/", false},
      {std::string("a\0b", 3), false},         {"...", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsSafeNameComponent(c.name), c.safe) << c.name;
    // The marker shows that a refused name leaves the caller's path as it was.
    std::string path = "untouched";
    EXPECT_EQ(FileSpecPath(FileSpec{"/tmp", c.name}, path), c.safe) << c.name;
    if (!c.safe) {
      EXPECT_EQ(path, "untouched");
    }
  }
}

TEST(FileSpec, PathsJoinAndSplit) {
  std::string path;
  ASSERT_TRUE(FileSpecPath(FileSpec{"/home/u/Documents", "Rec 007"}, path));
  EXPECT_EQ(path, "/home/u/Documents/Rec 007");
  // The root already ends in a slash, so simply adding "/" and the name would give "//x".
  ASSERT_TRUE(FileSpecPath(FileSpec{"/", "x"}, path));
  EXPECT_EQ(path, "/x");
  EXPECT_FALSE(FileSpecPath(FileSpec{"", "x"}, path));          // folder unknown
  EXPECT_FALSE(FileSpecPath(FileSpec{"relative", "x"}, path));  // never the current directory

  FileSpec location;
  ASSERT_TRUE(FileSpecFromPath("/home/u/Concert Setup", location));
  EXPECT_EQ(location, (FileSpec{"/home/u", "Concert Setup"}));
  ASSERT_TRUE(FileSpecFromPath("/top", location));
  EXPECT_EQ(location, (FileSpec{"/", "top"}));
  EXPECT_FALSE(FileSpecFromPath("relative/x", location));
  // Nothing follows the last slash, so the name would be empty.
  EXPECT_FALSE(FileSpecFromPath("/home/u/", location));
  EXPECT_FALSE(FileSpecFromPath("/home/..", location));
}

TEST(FileErrors, ErrnoBecomesTheAlertCodes) {
  // EACCES depends on the access: -54 when reading, -61 when writing. EBADF shares -36 with EIO.
  const struct { int err; FileAccess access; int code; } cases[] = {
      {ENOENT, FileAccess::Read, -43}, {EEXIST, FileAccess::Write, -48},
      {ENOSPC, FileAccess::Write, -34}, {EACCES, FileAccess::Read, -54},
      {EACCES, FileAccess::Write, -61}, {EPERM, FileAccess::Write, -61},
      {EROFS, FileAccess::Write, -44},  {EMFILE, FileAccess::Read, -42},
      {EIO, FileAccess::Read, -36},     {EBADF, FileAccess::Write, -36},
      {0, FileAccess::Read, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FileErrorFromErrno(c.err, c.access), c.code) << "errno " << c.err;
}
