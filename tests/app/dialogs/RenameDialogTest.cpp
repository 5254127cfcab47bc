// The Rename dialog driven by keys through the program's own event queue, on files in a
// temporary folder: the typed-character limit, pastes, cancel, Backspace at no count, names the
// file system refuses or already has, the sidecar moving along, a failed rename, and the Sample
// Library entry following its file.
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogs/RenameDialog.h"
#include "data/libraries/ClearLibraries.h"
#include "data/libraries/Libraries.h"
#include "data/records/SampleFileRecord.h"
#include "data/samples/ExportNames.h"
#include "data/samples/SampleFiles.h"
#include "data/samples/SampleLibraryEntries.h"
#include "data/setup/SetupChanged.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileFaults.h"
#include "platform/files/FileOps.h"
#include "platform/ui/services/SystemServices.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app/AppFixture.h"
#include "tests/support/RecordingAlerts.h"
#include "tests/support/RunProgram.h"

namespace {

constexpr uint8_t kReturn = 13;
constexpr uint8_t kBackspace = 8;

struct Key {
  uint8_t c;
  uint16_t modifiers = 0;
};

std::vector<Key> Typed(const std::string& text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back({static_cast<uint8_t>(c)});
  return keys;
}

std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<Key> kOk = {{kReturn}};

class RenameDialogTest : public AppTest {
 protected:
  // After the windows' own services, so that file errors are recorded, not shown.
  void SetUp() override {
    AppTest::SetUp();
    alerts_.emplace();
  }
  void TearDown() override {
    alerts_.reset();
    SetFileFaultPlan(FileFaultPlan{});
    ClearAllLibraries();
    AppTest::TearDown();
  }

  // Renames folder_/"Take" with the keys queued for the dialog.
  void Rename(const std::vector<Key>& keys) {
    for (const Key& k : keys) {
      EventRecord event;
      event.what = kKeyDown;
      event.message = k.c;
      event.modifiers = k.modifiers;
      PostEvent(event);
    }
    RenameSampleFile(folder_.File("Take"));
  }
  bool Exists(const std::string& name) const { return PathExists(folder_.Path(name)); }

  std::optional<ScopedRecordingAlerts> alerts_;
};

TEST_F(RenameDialogTest, TheKeysMakeTheNewName) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    const char* clipboard;
    std::string expected;  // the file's name afterwards
  };
  const Case cases[] = {
      {"31 typed: the first 30 count", Typed(std::string(31, 'a')) + kOk, "", std::string(30, 'a')},
      {"a 31-character paste is not counted", std::vector<Key>{{'v', kCommandKey}} + kOk, "0123456789012345678901234567890",
       "0123456789012345678901234567890"},
      {"a paste without its slash", std::vector<Key>{{'v', kCommandKey}} + kOk, "Kick/Snare", "KickSnare"},
      {"a typed slash is refused", Typed("Loop/2") + kOk, "", "Loop2"},
      {"a plain period is typed", Typed("x.") + kOk, "", "x."},
      {"Enter with Command is OK too", Typed("Pad") + std::vector<Key>{{3, kCommandKey}}, "", "Pad"},
      {"Command-period cancels", Typed("New") + std::vector<Key>{{'.', kCommandKey}}, "", "Take"},
      {"Backspace at 0 keeps the count", std::vector<Key>{{kBackspace}} + Typed(std::string(31, 'c')) + kOk, "",
       std::string(30, 'c')},
      {"the same name is no change", kOk, "", "Take"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(folder_.Path("Take"), {1, 2, 3});
    SetClipboardText(c.clipboard);
    gRecordedAlerts.fileErrors.clear();
    Rename(c.keys);
    EXPECT_TRUE(Exists(c.expected));
    EXPECT_TRUE(gRecordedAlerts.fileErrors.empty());
    ::unlink(folder_.Path(c.expected).c_str());
  }
}

TEST_F(RenameDialogTest, NamesTheFileSystemRefusesOrHasAreReportedAndChangeNothing) {
  WriteBytes(folder_.Path("Other"), {9});
  struct Case {
    const char* name;
    std::vector<Key> keys;
    int error;
  };
  const Case cases[] = {
      {"an existing name", Typed("Other") + kOk, -48},
      {"..", Typed("..") + kOk, -37},
      {"an empty name", std::vector<Key>{{kBackspace}} + kOk, -37},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(folder_.Path("Take"), {1, 2, 3});
    gRecordedAlerts.fileErrors.clear();
    Rename(c.keys);
    EXPECT_EQ(gRecordedAlerts.fileErrors, std::vector<int>{c.error});
    EXPECT_TRUE(Exists("Take"));
    EXPECT_EQ(ReadBytes(folder_.Path("Other")), std::vector<uint8_t>{9});
  }
  // A rename the system refuses.
  SetFileFaultPlan(FileFaultPlan{0, 0, 0, EACCES, 0});
  gRecordedAlerts.fileErrors.clear();
  Rename(Typed("Locked") + kOk);
  EXPECT_EQ(gRecordedAlerts.fileErrors.size(), 1u);
  EXPECT_TRUE(Exists("Take"));
  EXPECT_FALSE(Exists("Locked"));
}

// A Sound Designer II file keeps its resources in its sidecar: both move, and the library's
// entry names the new file, through a fresh alias, in a Setup now changed.
TEST_F(RenameDialogTest, TheSidecarMovesAlongAndTheEntryFollows) {
  int fd = -1;
  ASSERT_EQ(CreateFileExclusive(folder_.File("Take"), fd), kNoErr);
  ASSERT_EQ(WriteFully(fd, std::vector<uint8_t>(4000, 0x22)), kNoErr);
  CloseFile(fd);
  ASSERT_EQ(WriteSd2Resources(folder_.File("Take")), kNoErr);
  gBufferFileReply.file = folder_.File("Take");
  SampleFileRecord* entry = AddSampleFile(nullptr);
  ASSERT_NE(entry, nullptr);
  gSetupChanged = 0;
  Rename(Typed("Kick") + kOk);
  EXPECT_TRUE(Exists("Kick"));
  EXPECT_TRUE(Exists("._Kick"));
  EXPECT_FALSE(Exists("Take"));
  EXPECT_FALSE(Exists("._Take"));
  FileSpec found;
  ASSERT_TRUE(SampleFileEntryLocation(*entry, found));
  EXPECT_EQ(found, folder_.File("Kick"));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(entry->file + 7), entry->file[6]), "Kick");
  EXPECT_EQ(gSetupChanged, 1);
  EXPECT_EQ(gSampleFileCount, 1);
}

}  // namespace
