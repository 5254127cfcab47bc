// Opening named files: a FIFO, a folder or a device in a file's place is refused at once with
// "not a file", for reading and for writing alike, and a regular file still opens.
#include "platform/files/FileOps.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>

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
  for (Opener open : {Opener{OpenForReading}, Opener{OpenForWriting}}) {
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
