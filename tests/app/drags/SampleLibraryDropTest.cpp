// Files dragged from the desktop onto the Sample Library, as Qt delivers text/uri-list drags to
// its port: only sample files are entered, the hilite frames the list while the pointer is over
// it, and drags that are refused leave the library as it was.
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <string>
#include <vector>

#include "app/drags/SampleLibraryDrops.h"
#include "data/libraries/ClearLibraries.h"
#include "data/libraries/Libraries.h"
#include "data/records/SampleFileRecord.h"
#include "data/samples/SampleFiles.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/windows/QtDesktop.h"
#include "tests/app/AppFixture.h"
#include "tests/support/RunProgram.h"

namespace {

constexpr int16_t kHilitePane = 2;
constexpr int16_t kListPane = 9;
const Rect kHiliteRect = MakeRect(20, 30, 120, 130);
const Rect kListRect = MakeRect(24, 34, 116, 126);
const QPoint kOverList(60, 80);
const QPoint kOutsideList(200, 200);

QUrl FileUrl(const std::string& path) { return QUrl::fromLocalFile(QString::fromStdString(path)); }

bool HaveSox() { return RunProgram({"sox", "--version"}).status == 0; }

class SampleLibraryDropTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ClearAllLibraries();
    SetPaneRect(kSampleLibraryWindow, kHilitePane, kHiliteRect);
    SetPaneRect(kSampleLibraryWindow, kListPane, kListRect);
    // A window that draws a plain background, so that a pane redrawn after its hilite is white.
    gWindows[kSampleLibraryWindow].background = 0;
    gWindows[kSampleLibraryWindow].draw = [](RgnHandle visible) { EraseRgn(visible); };
    InstallDragHandlers();
    port_ = gUiWindows[gWindows[kSampleLibraryWindow].window].content;
  }
  void TearDown() override {
    ClearAllLibraries();
    gDragAcceptable = gDragHilited = 0;
    AppTest::TearDown();
  }

  // A 44,100 Hz 16-bit mono AIFF file made by sox.
  std::string Aiff(const std::string& name) const {
    const std::string path = folder_.Path(name);
    if (RunProgram({"sox", "-D", "-n", "-r", "44100", "-b", "16", "-c", "1", "-t", "aiff", path, "synth", "100s",
                    "sine", "440"}).status != 0)
      ADD_FAILURE() << "sox could not make " << path;
    return path;
  }
  std::string Text(const std::string& name) const {
    WriteBytes(folder_.Path(name), {'h', 'e', 'l', 'l', 'o'});
    return folder_.Path(name);
  }

  // Enter at `enter`, move to `release`, drop there.
  void Drag(const QList<QUrl>& urls, QPoint enter, QPoint release) {
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent in(enter, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    Send(&in);
    QDragMoveEvent move(release, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    Send(&move);
    QDropEvent drop(release, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    Send(&drop);
  }
  void Send(QDropEvent* event) {
    QCoreApplication::sendEvent(port_, event);
    EventRecord ignored;
    WaitNextEvent(ignored, 0);
  }

  static std::vector<std::string> EntryNames() {
    std::vector<std::string> names;
    for (int32_t i = 0; i < gSampleFileCount; ++i)
      names.emplace_back(reinterpret_cast<const char*>(gSampleFiles[i]->file + 7), gSampleFiles[i]->file[6]);
    return names;
  }

  QWidget* port_ = nullptr;
};

TEST_F(SampleLibraryDropTest, OfATextAndAnAiffFileOnlyTheAiffIsEntered) {
  if (!HaveSox()) GTEST_SKIP() << "sox is not installed";
  const QImage before = PortImage(gWindows[kSampleLibraryWindow].window);
  QMimeData data;
  data.setUrls({FileUrl(Text("Notes")), FileUrl(Aiff("Take"))});
  QDragEnterEvent in(kOverList, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  Send(&in);
  EXPECT_EQ(gDragAcceptable, 1);
  EXPECT_EQ(gDragHilited, 1);
  // The frame lies outside pane 2, which is inverted itself.
  const QImage shown = PortImage(gWindows[kSampleLibraryWindow].window);
  EXPECT_NE(shown.pixel(kHiliteRect.left - 2, kHiliteRect.top + 10), before.pixel(kHiliteRect.left - 2, kHiliteRect.top + 10));
  EXPECT_NE(shown.pixel(kHiliteRect.left + 10, kHiliteRect.top + 10), before.pixel(kHiliteRect.left + 10, kHiliteRect.top + 10));
  EXPECT_EQ(shown.pixel(kHiliteRect.left - 5, kHiliteRect.top + 10), before.pixel(kHiliteRect.left - 5, kHiliteRect.top + 10));
  QDropEvent drop(kOverList, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  Send(&drop);
  EXPECT_EQ(EntryNames(), std::vector<std::string>{"Take"});
  EXPECT_EQ(gDragAcceptable + gDragHilited, 0);
  const QImage after = PortImage(gWindows[kSampleLibraryWindow].window);
  ASSERT_EQ(after.size(), before.size());
  int differing = 0;
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x)
      if (after.pixel(x, y) != before.pixel(x, y)) {
        if (differing == 0) ADD_FAILURE() << "first difference at " << x << "," << y;
        ++differing;
      }
  EXPECT_EQ(differing, 0);
}

TEST_F(SampleLibraryDropTest, ASoundDesignerFileWithItsSidecarAndAPercentEncodedNameAreEntered) {
  if (!HaveSox()) GTEST_SKIP() << "sox is not installed";
  int fd = -1;
  ASSERT_EQ(CreateFileExclusive(folder_.File("Rec 001"), fd), kNoErr);
  const std::vector<uint8_t> frames(4000, 0x11);
  ASSERT_EQ(WriteFully(fd, frames), kNoErr);
  CloseFile(fd);
  ASSERT_EQ(WriteSd2Resources(folder_.File("Rec 001")), kNoErr);
  Aiff("Loop 1%");
  // A desktop writes the names percent-encoded: "Loop%201%25".
  const QUrl encoded(QString::fromStdString("file://" + folder_.path + "/Loop%201%25"));
  Drag({FileUrl(folder_.Path("Rec 001")), encoded}, kOverList, kOverList);
  EXPECT_EQ(EntryNames(), (std::vector<std::string>{"Rec 001", "Loop 1%"}));
}

// Each drag below carries a good AIFF file too, unless the refusal is of the drag itself.
TEST_F(SampleLibraryDropTest, RefusedDragsAndItemsLeaveTheLibraryAsItWas) {
  if (!HaveSox()) GTEST_SKIP() << "sox is not installed";
  const std::string take = Aiff("Take");
  ASSERT_EQ(::mkfifo(folder_.Path("Pipe").c_str(), 0600), 0);
  ::mkdir(folder_.Path("Folder").c_str(), 0700);
  // A FIFO named like an AIFF file would be opened, and wait, if it were taken for one.
  ASSERT_EQ(::mkfifo(folder_.Path("Fifo.aif").c_str(), 0600), 0);
  struct Case {
    const char* name;
    QList<QUrl> urls;
    QPoint release;
  };
  const Case cases[] = {
      {"released outside the list", {FileUrl(take)}, kOutsideList},
      {"a FIFO", {FileUrl(folder_.Path("Pipe")), FileUrl(folder_.Path("Fifo.aif"))}, kOverList},
      {"a folder and a missing file", {FileUrl(folder_.Path("Folder")), FileUrl(folder_.Path("Gone.aif"))}, kOverList},
      {"http", {QUrl("http://example.invalid/Take.aif")}, kOverList},
      {"another host", {QUrl(QString::fromStdString("file://otherhost" + take))}, kOverList},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drag(c.urls, kOverList, c.release);
    EXPECT_TRUE(EntryNames().empty());
    EXPECT_EQ(gDragAcceptable + gDragHilited, 0);
  }
}

// Files dragged from the program's own windows onto the Sample Library are refused.
TEST_F(SampleLibraryDropTest, ADragFromInsideTheProgramIsRefused) {
  if (!HaveSox()) GTEST_SKIP() << "sox is not installed";
  FileDragMessage drag;
  drag.phase = FileDragPhase::kEnter;
  drag.window = gWindows[kSampleLibraryWindow].window;
  drag.where = P(kOverList.x(), kOverList.y());
  drag.paths = {Aiff("Take")};
  drag.fromInsideProgram = true;
  uint8_t acceptable = 1;
  EXPECT_EQ(CheckSampleFileDrag(drag, acceptable), -128);
  EXPECT_EQ(acceptable, 0);
  SampleLibraryDragTracker(drag);
  EXPECT_EQ(gDragHilited, 0);
  drag.phase = FileDragPhase::kDrop;
  EXPECT_EQ(SampleLibraryDragReceiver(drag), -1);
  EXPECT_TRUE(EntryNames().empty());
}

}  // namespace
