// The home Trash as desktop file managers read it: files and sidecars in "files", an info file
// for each with the original path and the time, free names on collision, links trashed as
// links, and nothing left behind when a file cannot go.
#include "platform/files/Trash.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "platform/Clock.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileFaults.h"
#include "platform/files/PathText.h"
#include "tests/support/TempFolder.h"

namespace {

// A fixed clock whose parts are single digits, so the expected 2026-03-04T05:06:07 also proves
// that they are padded with zeros.
CalendarTime TrashTime() noexcept { return CalendarTime{2026, 3, 4, 5, 6, 7}; }

std::string TextOf(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// Points XDG_DATA_HOME at a temporary folder, so the tests never touch the user's real Trash, and
// fixes the clock. The files to be trashed come from a second folder, which lets a test check both
// sides of a move.
class TrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Remembers whether the variable was set at all, so that TearDown can unset it again.
    saved_ = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("XDG_DATA_HOME", data_.path.c_str(), 1);
    SetCalendarSource(TrashTime);
  }
  void TearDown() override {
    if (saved_) ::setenv("XDG_DATA_HOME", saved_->c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    // The clock and the fault plan are set for the whole process, so both are cleared here even
    // after a test that failed.
    SetCalendarSource(nullptr);
    SetFileFaultPlan({});
  }
  // Takes a path below the Trash, such as "files/Snare.aif" or "info/Snare.aif.trashinfo".
  std::string Trash(const std::string& name) const { return data_.Path("Trash/" + name); }
  std::string Make(const std::string& name, const std::string& text) const {
    WriteBytes(samples_.Path(name), Bytes(text));
    return samples_.Path(name);
  }

  TempFolder data_;
  TempFolder samples_;
  std::optional<std::string> saved_;
};

TEST_F(TrashTest, AFileAndItsSidecarGoWithTheirInfoFiles) {
  Make("Kick one.aif", "sound");
  Make("._Kick one.aif", "sidecar");
  std::string trashed;
  // One call takes both files; the sidecar is not named by the caller.
  ASSERT_EQ(MoveToTrash(samples_.File("Kick one.aif"), &trashed), kNoErr);
  EXPECT_EQ(trashed, "Kick one.aif");
  EXPECT_TRUE(NamesIn(samples_.path).empty());
  EXPECT_EQ(TextOf(Trash("files/Kick one.aif")), "sound");
  EXPECT_EQ(TextOf(Trash("files/._Kick one.aif")), "sidecar");
  // The space is written as %20 while the slashes stay. The folder part is compared as it is, so
  // the temporary path must hold no character that needs escaping.
  EXPECT_EQ(TextOf(Trash("info/Kick one.aif.trashinfo")),
            "[Trash Info]\nPath=" + samples_.path + "/Kick%20one.aif\nDeletionDate=2026-03-04T05:06:07\n");
  // The sidecar has an info file of its own, with its own original path, so a file manager can
  // restore it as well.
  EXPECT_EQ(TextOf(Trash("info/._Kick one.aif.trashinfo")),
            "[Trash Info]\nPath=" + samples_.path + "/._Kick%20one.aif\nDeletionDate=2026-03-04T05:06:07\n");
  struct stat st {};
  ASSERT_EQ(::stat(data_.Path("Trash").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(TrashTest, ATakenNameGetsTheNextNumberBeforeItsExtension) {
  std::filesystem::create_directories(Trash("files"));
  std::filesystem::create_directories(Trash("info"));
  // Each of these blocks one candidate in a different way: Snare.aif by an info file, Snare.2.aif
  // by a file without info, and Snare.3.aif by its sidecar's info alone. The first name free for
  // both file and sidecar is Snare.4.aif.
  WriteBytes(Trash("info/Snare.aif.trashinfo"), Bytes("older"));
  WriteBytes(Trash("files/Snare.2.aif"), Bytes("left without its info"));
  WriteBytes(Trash("info/._Snare.3.aif.trashinfo"), Bytes("older sidecar"));
  Make("Snare.aif", "new");
  Make("._Snare.aif", "new sidecar");
  std::string trashed;
  ASSERT_EQ(MoveToTrash(samples_.File("Snare.aif"), &trashed), kNoErr);
  EXPECT_EQ(trashed, "Snare.4.aif");
  EXPECT_EQ(TextOf(Trash("files/Snare.4.aif")), "new");
  EXPECT_EQ(TextOf(Trash("files/._Snare.4.aif")), "new sidecar");
  // The names tried and given up hold what they held, and no info of ours is left on them.
  EXPECT_EQ(TextOf(Trash("info/Snare.aif.trashinfo")), "older");
  EXPECT_EQ(TextOf(Trash("files/Snare.2.aif")), "left without its info");
  EXPECT_EQ(TextOf(Trash("info/._Snare.3.aif.trashinfo")), "older sidecar");
  // An info file made while trying Snare.2.aif or Snare.3.aif and then forgotten would appear in
  // this list.
  EXPECT_EQ(NamesIn(Trash("info")), (std::set<std::string>{"Snare.aif.trashinfo", "._Snare.3.aif.trashinfo",
                                                             "Snare.4.aif.trashinfo", "._Snare.4.aif.trashinfo"}));
}

TEST_F(TrashTest, ASymbolicLinkIsTrashedAsTheLink) {
  const std::string target = Make("target.aif", "kept");
  ASSERT_EQ(::symlink(target.c_str(), samples_.Path("link.aif").c_str()), 0);
  ASSERT_EQ(MoveToTrash(samples_.File("link.aif")), kNoErr);
  // The target keeps its place and content; only the link has moved.
  EXPECT_EQ(TextOf(target), "kept");
  struct stat st {};
  // stat would follow the link and describe the target, so lstat is needed to see what was really
  // moved.
  ASSERT_EQ(::lstat(Trash("files/link.aif").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(TrashTest, AFileThatCannotGoLeavesNothingInTheTrash) {
  Make("Far.aif", "sound");
  // The source is reported as lying on another file system, and the move must be refused with the
  // file still in place.
  SetFileFaultPlan({.otherFileSystem = true});
  EXPECT_EQ(MoveToTrash(samples_.File("Far.aif")), kDifferentVolumeErr);
  SetFileFaultPlan({});
  EXPECT_EQ(MoveToTrash(samples_.File("Gone.aif")), kFileNotFoundErr);
  Make("._Far.aif", "sidecar");
  SetFileFaultPlan({.renameErrno = EXDEV});  // a rename across file systems is never a copy
  // MoveFile answers EXDEV by copying, but here it is an error. The sidecar is present, so
  // whatever had been prepared for either file must be gone again.
  EXPECT_EQ(MoveToTrash(samples_.File("Far.aif")), kDifferentVolumeErr);
  SetFileFaultPlan({});
  EXPECT_EQ(NamesIn(samples_.path), (std::set<std::string>{"Far.aif", "._Far.aif"}));
  EXPECT_TRUE(NamesIn(Trash("files")).empty());
  // No info file may remain without its file, or a file manager could list an item that isn't
  // there.
  EXPECT_TRUE(NamesIn(Trash("info")).empty());
}

TEST_F(TrashTest, PathTextNamesAMissingFileButNoUnusableName) {
  Make("Here.aif", "x");
  std::string text;
  EXPECT_EQ(FilePathText(samples_.File("Here.aif"), text), kNoErr);
  EXPECT_EQ(text, samples_.Path("Here.aif"));
  EXPECT_EQ(FilePathText(samples_.File("Gone.aif"), text), kFileNotFoundErr);
  // The path is filled in although the file is missing, so a message can still name it.
  EXPECT_EQ(text, samples_.Path("Gone.aif"));
  EXPECT_EQ(FilePathText(FileSpec{"", "x.aif"}, text), kBadNameErr);
  // The text held the previous path, so the empty result shows that a bad name clears it.
  EXPECT_EQ(text, "");
}

}  // namespace
