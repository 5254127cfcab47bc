// Opening named files: a FIFO, a folder or a device in a file's place is refused at once with
// "not a file", for reading and for writing alike, and a regular file still opens; the private
// files of the scratch folder are made exclusively and never opened through a link.
#include "platform/files/FileOps.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "platform/files/FileErrors.h"
#include "tests/support/TempFolder.h"

namespace {

using Opener = int (*)(const FileSpec&, int&);

// Runs the open on a thread of its own; an open still waiting at the deadline is released by
// a writer on the FIFO so that the test ends either way.
int OpenWithDeadline(Opener open, const std::string& path, const FileSpec& file) {
  auto done = std::async(std::launch::async, [&] {
    int fd = -1;
    const int err = open(file, fd);
    if (err == kNoErr) CloseFile(fd);
    return err;
  });
  if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "the open of " << path << " blocked";
    const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
  }
  return done.get();
}

}  // namespace

TEST(FileOps, WhatIsNoRegularFileIsRefusedWithoutBlocking) {
  TempFolder dir;
  const std::string fifo = dir.path + "/Concert Zones";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = dir.path + "/A folder";
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  const Opener privateOpen = [](const FileSpec& f, int& fd) { return OpenPrivateFile(f, false, fd); };
  const Opener privateCreate = [](const FileSpec& f, int& fd) { return OpenPrivateFile(f, true, fd); };
  for (Opener open : {Opener{OpenForReading}, Opener{OpenForWriting}, privateOpen, privateCreate}) {
    for (const std::string& path : {fifo, folder, std::string("/dev/null")}) {
      SCOPED_TRACE(path);
      FileSpec file;
      ASSERT_TRUE(FileSpecFromPath(path, file));
      EXPECT_EQ(OpenWithDeadline(open, path, file), kNotAFileErr);
    }
  }
  const std::string plain = dir.path + "/plain";
  WriteBytes(plain, {1, 2, 3});
  FileSpec file;
  ASSERT_TRUE(FileSpecFromPath(plain, file));
  int fd = -1;
  ASSERT_EQ(OpenForReading(file, fd), kNoErr);
  uint8_t bytes[3] = {};
  EXPECT_EQ(ReadFully(fd, bytes), kNoErr);
  EXPECT_EQ(bytes[2], 3);
  EXPECT_EQ(CloseFile(fd), kNoErr);
}

// The private files of the scratch folder: made with mode 0600 when absent, opened as they are
// (never shortened) when present, and never through a symbolic link, dangling or not.
TEST(FileOps, PrivateFilesAreMadeExclusivelyAndNeverOpenedThroughALink) {
  TempFolder dir;
  TempFolder elsewhere;
  WriteBytes(dir.Path("present"), {1, 2, 3, 4});
  WriteBytes(elsewhere.Path("target"), {9});
  ASSERT_EQ(::symlink(elsewhere.Path("target").c_str(), dir.Path("link").c_str()), 0);
  ASSERT_EQ(::symlink(elsewhere.Path("absent").c_str(), dir.Path("dangling").c_str()), 0);
  const struct {
    const char* name;
    bool create;
    int result;
  } cases[] = {
      {"absent", false, kFileNotFoundErr}, {"made", true, kNoErr},       {"present", false, kNoErr},
      {"present", true, kNoErr},           {"link", true, kNotAFileErr}, {"link", false, kNotAFileErr},
      {"dangling", true, kNotAFileErr},
  };
  for (const auto& c : cases) {
    int fd = -1;
    EXPECT_EQ(OpenPrivateFile(dir.File(c.name), c.create, fd), c.result) << c.name << " " << c.create;
    if (c.result != kNoErr) continue;
    EXPECT_EQ(WriteFully(fd, std::vector<uint8_t>{7}), kNoErr);
    EXPECT_EQ(CloseFile(fd), kNoErr);
  }
  struct stat st {};
  ASSERT_EQ(::stat(dir.Path("made").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(ReadBytes(dir.Path("present")), (std::vector<uint8_t>{7, 2, 3, 4})) << "written from 0, not shortened";
  EXPECT_EQ(ReadBytes(elsewhere.Path("target")), std::vector<uint8_t>{9});
  EXPECT_FALSE(PathExists(elsewhere.Path("absent")));
}
