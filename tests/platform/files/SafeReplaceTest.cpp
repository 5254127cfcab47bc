/*
 * Exercises saving, exchanging, creating, deleting and moving files in temporary folders, where a
 * file's resources live in a sidecar named "._" plus its name. Most tests write a file and its
 * sidecar, run one operation, then compare the content, the fork and the full list of names, so
 * that a lost sidecar or a forgotten temporary file shows up. Failures that are hard to cause for
 * real come from a fault plan, which stays in force until it is set again.
 */
#include "platform/files/SafeReplace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files/FileErrors.h"
#include "platform/files/FileFaults.h"
#include "platform/files/FileOps.h"
#include "platform/files/Sidecar.h"
#include "tests/support/TempFolder.h"

namespace {

// Gives each test an empty folder of its own, helpers that write and read resource forks, and a
// cleared fault plan at the end.
class SafeReplaceTest : public ::testing::Test {
protected:
  // Runs even when a failed ASSERT leaves the test early, so an injected error can't reach the
  // next test.
  void TearDown() override { SetFileFaultPlan(FileFaultPlan{}); }

  // An ASSERT that fails in here returns from this helper alone; the calling test goes on with its
  // next line.
  void WriteSidecarFork(const std::string& name, std::vector<uint8_t> fork) {
    Sidecar s;
    s.hasResourceFork = true;
    s.resourceFork = std::move(fork);
    ASSERT_EQ(WriteSidecar(dir.File(name), s), kNoErr);
  }
  // An absent sidecar, a damaged one and an empty fork all give an empty result, so the tests
  // compare against forks that hold bytes.
  std::vector<uint8_t> ForkOf(const std::string& name) {
    Sidecar s;
    if (ReadSidecar(dir.File(name), s) != SidecarRead::Present) return {};
    return s.resourceFork;
  }

  TempFolder dir;
};

}  // namespace

TEST_F(SafeReplaceTest, ReplacesContentAndLeavesNoTemporaryFile) {
  WriteBytes(dir.Path("Setup"), Bytes("old content"));
  ASSERT_EQ(ReplaceFileContents(dir.File("Setup"), Bytes("new")), kNoErr);
  EXPECT_EQ(ReadBytes(dir.Path("Setup")), Bytes("new"));
  // Comparing the whole listing, hidden names included, also catches a temporary file whose name
  // the test can't know.
  EXPECT_EQ(NamesIn(dir.path), std::set<std::string>{"Setup"});
  // A target that does not exist yet is made.
  ASSERT_EQ(ReplaceFileContents(dir.File("Fresh"), Bytes("x")), kNoErr);
  EXPECT_EQ(ReadBytes(dir.Path("Fresh")), Bytes("x"));
  EXPECT_EQ(NamesIn(dir.path), (std::set<std::string>{"Setup", "Fresh"}));
}

TEST_F(SafeReplaceTest, InjectedFailuresKeepTheTargetAndLeaveNothingBehind) {
  // The plan's first value is the errno for a write and the third the one for the exchange; zero
  // injects nothing. ENOSPC must come back as kDiskFullErr, and EACCES at the exchange as the
  // write permission error.
  const struct { const char* what; FileFaultPlan plan; int code; } cases[] = {
      {"disk full on the first write", {ENOSPC, 0, 0, 0}, kDiskFullErr},
      {"I/O error on the write", {EIO, 0, 0, 0}, kIoErr},
      {"exchange refused", {0, 0, EACCES, 0}, kWritePermissionErr},
  };
  for (const auto& c : cases) {
    WriteBytes(dir.Path("Take"), Bytes("precious"));
    WriteSidecarFork("Take", {1, 2, 3});
    SetFileFaultPlan(c.plan);
    EXPECT_EQ(ReplaceFileContents(dir.File("Take"), Bytes("replacement")), c.code) << c.what;
    EXPECT_EQ(ReadBytes(dir.Path("Take")), Bytes("precious")) << c.what;
    // The fork is checked apart from the data, because the sidecar is a second file that could be
    // changed while the data stays intact.
    EXPECT_EQ(ForkOf("Take"), (std::vector<uint8_t>{1, 2, 3})) << c.what;
    EXPECT_EQ(NamesIn(dir.path), (std::set<std::string>{"Take", "._Take"})) << c.what;
  }
}

TEST_F(SafeReplaceTest, ExchangeCarriesTheSidecars) {
  // Old content with resources; new content with its own: each keeps its own.
  WriteBytes(dir.Path("Take"), Bytes("old"));
  WriteSidecarFork("Take", {1});
  FileSpec temp;
  int fd = -1;
  // These are the steps of a save done by hand: make the temporary file, write it, close it,
  // exchange it with the target. Doing them singly lets the test give the new content a sidecar
  // before the exchange.
  ASSERT_EQ(CreateSafeTempFile(dir.File("Take"), temp, fd), kNoErr);
  ASSERT_EQ(WriteFully(fd, Bytes("new")), kNoErr);
  ASSERT_EQ(CloseFile(fd), kNoErr);
  // The temporary file has to be in the target's own folder, since a rename can't cross file
  // systems.
  EXPECT_EQ(temp.folder, dir.path);
  EXPECT_NE(temp.name.find_first_of("0123456789"), std::string::npos);
  WriteSidecarFork(temp.name, {2});
  // Names stay and contents swap: "Take" now has "new" with fork {2}, and the temporary name has
  // "old" with fork {1}.
  ASSERT_EQ(ExchangeFiles(temp, dir.File("Take")), kNoErr);
  EXPECT_EQ(ReadBytes(dir.Path("Take")), Bytes("new"));
  EXPECT_EQ(ForkOf("Take"), std::vector<uint8_t>{2});
  EXPECT_EQ(ReadBytes(dir.Path(temp.name)), Bytes("old"));
  EXPECT_EQ(ForkOf(temp.name), std::vector<uint8_t>{1});
  // After the exchange the temporary name holds the old content, so this is what discards it,
  // together with its sidecar.
  ASSERT_EQ(DeleteFile(temp), kNoErr);
  EXPECT_EQ(NamesIn(dir.path), (std::set<std::string>{"Take", "._Take"}));

  // New content without resources: the old sidecar goes with the old content.
  ReplaceFileContents(dir.File("Take"), Bytes("plain"));
  EXPECT_EQ(NamesIn(dir.path), std::set<std::string>{"Take"});
}

TEST_F(SafeReplaceTest, CreateIsExclusiveAndDeleteTakesTheSidecar) {
  WriteBytes(dir.Path("Take"), Bytes("a"));
  int fd = -1;
  EXPECT_EQ(CreateFileExclusive(dir.File("Take"), fd), kDuplicateFileErr);
  // The link's target doesn't exist, yet the name counts as taken. Following the link would create
  // a file somewhere else.
  ASSERT_EQ(::symlink("/nonexistent-target", dir.Path("link").c_str()), 0);
  EXPECT_EQ(CreateFileExclusive(dir.File("link"), fd), kDuplicateFileErr);
  EXPECT_EQ(CreateFileExclusive(dir.File(".."), fd), kBadNameErr);
  WriteSidecarFork("Take", {1});
  ASSERT_EQ(DeleteFile(dir.File("Take")), kNoErr);
  // The link made above is still there, so neither the refused create nor the deletion of "Take"
  // touched it.
  EXPECT_EQ(NamesIn(dir.path), std::set<std::string>{"link"});
  EXPECT_EQ(DeleteFile(dir.File("Take")), kFileNotFoundErr);
}

TEST_F(SafeReplaceTest, ShortReadsAreEndOfFile) {
  WriteBytes(dir.Path("f"), Bytes("abc"));
  int fd = -1;
  ASSERT_EQ(OpenForReading(dir.File("f"), fd), kNoErr);
  std::vector<uint8_t> four(4);
  // Four bytes are asked of a file of three: a partial read is reported as an error, not as
  // success with a short count.
  EXPECT_EQ(ReadAt(fd, 0, four), kEofErr);
  std::vector<uint8_t> two(2);
  // Offset 1 plus 2 bytes ends exactly at the file's length of 3, which is still a full read.
  EXPECT_EQ(ReadAt(fd, 1, two), kNoErr);
  EXPECT_EQ(two, Bytes("bc"));
  CloseFile(fd);
  EXPECT_EQ(OpenForReading(dir.File("nothing"), fd), kFileNotFoundErr);
}

TEST_F(SafeReplaceTest, MoveCarriesTheSidecarAndRefusesAnExistingTarget) {
  TempFolder other;
  WriteBytes(dir.Path("Rec 001"), Bytes("frames"));
  WriteSidecarFork("Rec 001", {7});
  ASSERT_EQ(MoveFile(dir.File("Rec 001"), other.File("Rec 001")), kNoErr);
  EXPECT_TRUE(NamesIn(dir.path).empty());
  EXPECT_EQ(ReadBytes(other.Path("Rec 001")), Bytes("frames"));
  Sidecar s;
  ASSERT_EQ(ReadSidecar(other.File("Rec 001"), s), SidecarRead::Present);
  EXPECT_EQ(s.resourceFork, std::vector<uint8_t>{7});

  WriteBytes(dir.Path("Rec 001"), Bytes("second"));
  // Source and target share a name but differ in content, so the checks below can tell that
  // neither was overwritten or removed.
  EXPECT_EQ(MoveFile(dir.File("Rec 001"), other.File("Rec 001")), kDuplicateFileErr);
  EXPECT_EQ(ReadBytes(other.Path("Rec 001")), Bytes("frames"));
  EXPECT_EQ(ReadBytes(dir.Path("Rec 001")), Bytes("second"));
}

TEST_F(SafeReplaceTest, MoveAcrossFileSystemsCopiesAndUnlinks) {
  TempFolder other;
  WriteBytes(dir.Path("Rec 002"), Bytes("frames"));
  ::chmod(dir.Path("Rec 002").c_str(), 0640);
  WriteSidecarFork("Rec 002", {8, 9});
  // The fourth value makes the rename fail with EXDEV, which sends the move down its copying path
  // even if both folders are on one file system.
  SetFileFaultPlan(FileFaultPlan{0, 0, 0, EXDEV});
  ASSERT_EQ(MoveFile(dir.File("Rec 002"), other.File("Rec 002")), kNoErr);
  SetFileFaultPlan(FileFaultPlan{});
  EXPECT_TRUE(NamesIn(dir.path).empty());
  EXPECT_EQ(ReadBytes(other.Path("Rec 002")), Bytes("frames"));
  Sidecar s;
  ASSERT_EQ(ReadSidecar(other.File("Rec 002"), s), SidecarRead::Present);
  EXPECT_EQ(s.resourceFork, (std::vector<uint8_t>{8, 9}));
  struct stat st {};
  ASSERT_EQ(::stat(other.Path("Rec 002").c_str(), &st), 0);
  // A copy is a new file, so its mode has to be carried over on purpose; a rename would keep it by
  // itself.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(SafeReplaceTest, MoveToAnotherRealFileSystem) {
  struct stat tmp {}, shm {};
  // Different st_dev values mean two file systems, so the rename fails for real here and no fault
  // plan is needed.
  if (::stat("/tmp", &tmp) != 0 || ::stat("/dev/shm", &shm) != 0 || tmp.st_dev == shm.st_dev)
    GTEST_SKIP() << "no second file system beside /tmp";
  // mkdtemp writes the final name over the X's, so this has to be a writable array.
  char pattern[] = "/dev/shm/vorn-move-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string target = pattern;
  WriteBytes(dir.Path("Rec 003"), Bytes("frames"));
  WriteSidecarFork("Rec 003", {3});
  const int err = MoveFile(dir.File("Rec 003"), FileSpec{target, "Rec 003"});
  const auto moved = ReadBytes(target + "/Rec 003");
  const bool sidecarMoved = PathExists(target + "/._Rec 003");
  // The results are collected first and the folder removed before the checks, so a failed ASSERT
  // leaves nothing in /dev/shm, which TempFolder doesn't look after.
  std::filesystem::remove_all(target);
  ASSERT_EQ(err, kNoErr);
  EXPECT_EQ(moved, Bytes("frames"));
  EXPECT_TRUE(sidecarMoved);
  EXPECT_TRUE(NamesIn(dir.path).empty());
}

// The temporary files of saves are named as the program's, with the process that made them;
// those of a process that is gone (a save killed part-way) are removed at the next save in
// their folder, with their sidecars, and nothing else is.
TEST_F(SafeReplaceTest, TemporaryFilesAreTheProgramsAndStaleOnesGoAtTheNextSave) {
  FileSpec temp;
  int fd = -1;
  ASSERT_EQ(CreateSafeTempFile(dir.File("Take"), temp, fd), kNoErr);
  CloseFile(fd);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // name begins with this prefix.
  const std::string own = ".vornx-save-" + std::to_string(::getpid()) + "-";
  EXPECT_EQ(temp.name.rfind(own, 0), 0u) << temp.name;

  // A process that has ended: its leftovers are stale.
  const pid_t child = ::fork();
  // _exit ends the child at once, without running the exit handlers or flushing the buffers it
  // inherited from the test program.
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  int status = 0;
  // Waiting also reaps the child. Until then its process id would still exist as a zombie and its
  // leftovers could pass for those of a live process.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  const std::string stale = ".vornx-save-" + std::to_string(child) + "-12345";
  WriteBytes(dir.Path(stale), Bytes("half a save"));
  WriteBytes(dir.Path("._" + stale), Bytes("its sidecar"));
  // Near misses that must survive: one has the prefix but "x" where the process id belongs, the
  // other is digits without the prefix.
  WriteBytes(dir.Path(".vornx-save-x-1"), Bytes("not one of ours"));
  WriteBytes(dir.Path("123456789"), Bytes("a user's file"));

  ASSERT_EQ(ReplaceFileContents(dir.File("Take"), Bytes("new")), kNoErr);
  const std::set<std::string> names = NamesIn(dir.path);
  EXPECT_FALSE(names.count(stale));
  EXPECT_FALSE(names.count("._" + stale));
  EXPECT_TRUE(names.count(temp.name));  // its process, this one, still runs
  EXPECT_TRUE(names.count(".vornx-save-x-1"));
  EXPECT_TRUE(names.count("123456789"));
  EXPECT_TRUE(names.count("Take"));
}
