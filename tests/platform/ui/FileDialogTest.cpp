// The toolkit's file dialogs as the program's: driven through their own widgets from inside
// their loops, with the periodic task running meanwhile and the desktop active afterwards.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <string>
#include <vector>

#include "data/files/FileDialogsAsk.h"
#include "data/files/OpenTypeLists.h"
#include "platform/files/FileDialogs.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileType.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/services/SystemServices.h"
#include "platform/ui/services/ToolkitDialogs.h"
#include "tests/platform/ui/ModalScript.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

// Twelve bytes are enough for the content check of AIFF and WAVE.
const std::vector<uint8_t> kAiffHead = Bytes(std::string("FORM\0\0\0\x04" "AIFF", 12));
// The explicit length keeps the zero bytes; built from a plain C string, the text would end after
// its first four characters.
const std::vector<uint8_t> kWaveHead = Bytes(std::string("RIFF\0\0\0\x04" "WAVE", 12));

// Sets up a folder with one file for each way a choice can go: an AIFF and a WAVE known by their
// heads, a file known by its stored type, and a text file that is no sound. Tests queue steps with
// WhenModal before they open a dialog, because the call that opens it does not return until the
// dialog closes.
class FileDialogTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    InstallToolkitDialogs(false);
    // Counts its runs during modal loops. The number given to WhenModal is measured against this
    // count, so a step also proves that the task kept running.
    InstallCountingTask();
    WriteBytes(folder.Path("a.aif"), kAiffHead);
    WriteBytes(folder.Path("b"), Bytes("sound designer data"));
    // The content of "b" has no recognisable head, so its type has to come from what is stored
    // here.
    ASSERT_EQ(SetFileTypeAndCreator(folder.File("b"), kTypeSd2f, kCreatorSd2a), kNoErr);
    WriteBytes(folder.Path("c.wav"), kWaveHead);
    WriteBytes(folder.Path("notes.txt"), Bytes("not a sound"));
  }
  void TearDown() override {
    EXPECT_EQ(TakeUnrunSteps(), 0) << "a scripted dialog never came up";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Lets the activation that follows a closed dialog be delivered before the focus is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(QGuiApplication::focusWindow(), gDesktop.window->windowHandle()) << "the desktop is active again";
    // Empty procs take the dialogs out again, so they do not stay installed for the next test.
    SetFileDialogProcs(FileDialogProcs{});
    DesktopTest::TearDown();
  }

  TempFolder folder;
};

TEST_F(FileDialogTest, WhereIsTakesOnlyAFileOfTheListsKindAndStartsInTheOldFolder) {
  FileSpec location{folder.path, "Take 1.aif"};  // missing
  QString title;
  QString startFolder;
  // The first step enters a file of the wrong kind, which must leave the dialog open; the second,
  // at run 6, then enters the right one.
  WhenModal("QFileDialog", 3, [&](QWidget* dialog) {
    title = dialog->windowTitle();
    startFolder = static_cast<QFileDialog*>(dialog)->directory().absolutePath();
    TypeFileName(dialog, QString::fromStdString(folder.Path("notes.txt")));
  });
  WhenModal("QFileDialog", 6, [&](QWidget* dialog) {
    TypeFileName(dialog, QString::fromStdString(folder.Path("a.aif")));
  });
  const uint32_t beeps = SysBeepCount();
  // Both steps run inside this call, so the locals they capture by reference are filled when it
  // returns. The answer replaces the contents of location.
  ASSERT_TRUE(LocateFile(location, kOpenSampleFiles));
  EXPECT_EQ(location, folder.File("a.aif"));
  EXPECT_EQ(title, "Where is Take 1.aif");
  EXPECT_EQ(startFolder.toStdString(), folder.path);
  EXPECT_EQ(SysBeepCount(), beeps + 1) << "the text file was refused with a beep";
  EXPECT_GE(ModalTaskRuns(), 6) << "the periodic task ran while the dialog was up";
}

TEST_F(FileDialogTest, OpenSeveralChecksEveryChosenFileForItsType) {
  struct Case {
    const char* typed;
    // One wrong file refuses the whole choice: "a.aif" with "c.wav" gives no paths at all, not
    // just the first.
    std::vector<std::string> expected;  // empty: refused, then cancelled
  };
  const Case cases[] = {
      {"\"a.aif\" \"b\"", {"a.aif", "b"}},
      {"\"b\"", {"b"}},
      {"\"a.aif\" \"c.wav\"", {}},
      {"\"notes.txt\"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    OpenFileRequest request;
    request.title = "Add Sample Files";
    request.several = true;
    request.folder = folder.path;
    request.kindName = "Sample files";
    request.fileTypes = {kTypeAIFF, kTypeSd2f};
    // The count carries on from one case to the next, so each step is timed relative to its
    // present value.
    const int runs = ModalTaskRuns();
    QString filter;
    WhenModal("QFileDialog", runs + 2, [&](QWidget* dialog) {
      filter = static_cast<QFileDialog*>(dialog)->selectedNameFilter();
      TypeFileName(dialog, c.typed);
    });
    // Queued behind the typing step, so it meets the dialog that the refusal left open and cancels
    // it.
    if (c.expected.empty()) WhenModal("QFileDialog", 0, [](QWidget* d) { PressKey(d, Qt::Key_Escape); });
    const uint32_t beeps = SysBeepCount();
    const OpenFileAnswer answer = AskOpenFile(request);
    std::vector<std::string> expectedPaths;
    for (const std::string& name : c.expected) expectedPaths.push_back(folder.Path(name));
    EXPECT_EQ(answer.chosen, !c.expected.empty());
    EXPECT_EQ(answer.paths, expectedPaths);
    EXPECT_EQ(SysBeepCount(), beeps + (c.expected.empty() ? 1 : 0));
    // The filter lets any name through, so the wrong types are caught by the check after the
    // choice.
    EXPECT_EQ(filter, "Sample files (*)");
    EXPECT_GE(ModalTaskRuns(), runs + 2);
  }
}

TEST_F(FileDialogTest, SaveProposesTheNameAndTheToolkitAsksBeforeReplacing) {
  WriteBytes(folder.Path("Old Setup"), Bytes("setup"));
  struct Case {
    const char* proposed;
    bool exists;
    QMessageBox::StandardButton answer;  // to "replace?"
    bool chosen;
  };
  const Case cases[] = {
      {"New Setup", false, QMessageBox::NoButton, true},
      {"Old Setup", true, QMessageBox::Yes, true},
      {"Old Setup", true, QMessageBox::No, false},
  };
  for (const Case& c : cases) {
    // The suffix tells the two "Old Setup" cases apart in a failure message.
    SCOPED_TRACE(std::string(c.proposed) + (c.answer == QMessageBox::No ? " kept" : ""));
    SaveFileRequest request;
    request.title = "Save Setup As:";
    request.proposedName = c.proposed;
    request.folder = folder.path;
    QString shownName;
    QString title;
    WhenModal("QFileDialog", ModalTaskRuns() + 2, [&](QWidget* dialog) {
      title = dialog->windowTitle();
      // This is the object name Qt gives the name field in its own widget dialog; a native dialog
      // would have no such child.
      auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
      shownName = field != nullptr ? field->text() : QString();
      PressKey(field, Qt::Key_Return);
    });
    if (c.exists) {
      // The question comes up while the Return key of the step above is still being handled, in a
      // loop nested inside the file dialog's.
      WhenModal("QMessageBox", 0, [&](QWidget* box) {
        static_cast<QMessageBox*>(box)->button(c.answer)->click();
      });
    }
    // Answering "no" leaves the dialog open: it is cancelled then.
    if (!c.chosen) WhenModal("QFileDialog", 0, [](QWidget* d) { PressKey(d, Qt::Key_Escape); });
    const SaveFileAnswer answer = AskSaveFile(request);
    EXPECT_EQ(shownName.toStdString(), c.proposed);
    EXPECT_EQ(title, "Save Setup As:");
    EXPECT_EQ(answer.chosen, c.chosen);
    EXPECT_EQ(answer.path, c.chosen ? folder.Path(c.proposed) : "");
    // True only for the "Yes" case: a new name replaces nothing, and a refused replacement chooses
    // nothing.
    EXPECT_EQ(answer.replacing, c.chosen && c.exists);
  }
}

TEST_F(FileDialogTest, ChooseFolderAnswersTheFolder) {
  ASSERT_TRUE(std::filesystem::create_directory(folder.Path("Libraries")));
  WhenModal("QFileDialog", 3, [&](QWidget* dialog) {
    TypeFileName(dialog, QString::fromStdString(folder.Path("Libraries")));
  });
  const FolderAnswer answer = AskChooseFolder(FolderRequest{"Choose a folder", folder.path});
  EXPECT_TRUE(answer.chosen);
  EXPECT_EQ(answer.path, folder.Path("Libraries"));

  // Cancelling must be reported as not chosen, even though a valid starting folder was given.
  WhenModal("QFileDialog", 0, [](QWidget* d) { PressKey(d, Qt::Key_Escape); });
  EXPECT_FALSE(AskChooseFolder(FolderRequest{"Choose a folder", folder.path}).chosen);
}

}  // namespace
