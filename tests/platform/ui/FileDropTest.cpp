// Files dragged from the desktop reach the window's handler from the event pump, with the paths
// and whether the drag began inside the program; a window without a handler refuses them.
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <vector>

#include "platform/ui/events/FileDrops.h"
#include "platform/ui/windows/QtDesktop.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

using FileDropTest = DesktopTest;

std::vector<FileDragMessage> gMessages;

void Record(const FileDragMessage& message) { gMessages.push_back(message); }

TEST_F(FileDropTest, EnterMoveLeaveAndDropReachTheHandlerFromThePump) {
  gMessages.clear();
  const WindowRef w = OpenWindow(100, 100, 200, 150);
  SetFileDragHandler(w, Record);
  QWidget* port = gUiWindows[w].content;
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile("/tmp/Loop 1.aif"), QUrl("https://example.invalid/x")});

  QDragEnterEvent enter(QPoint(10, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(port, &enter);
  EXPECT_TRUE(enter.isAccepted());
  EXPECT_TRUE(gMessages.empty()) << "nothing runs inside Qt's drag delivery";
  QDragMoveEvent move(QPoint(30, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(port, &move);
  QDropEvent drop(QPointF(50, 60), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(port, &drop);
  EXPECT_TRUE(drop.isAccepted());
  QDragEnterEvent again(QPoint(10, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(port, &again);
  QDragLeaveEvent leave;
  QCoreApplication::sendEvent(port, &leave);

  EventRecord event;
  WaitNextEvent(event, 0);
  ASSERT_EQ(gMessages.size(), 5u);
  EXPECT_EQ(gMessages[0].phase, FileDragPhase::kEnter);
  EXPECT_EQ(gMessages[1].phase, FileDragPhase::kMove);
  EXPECT_EQ(gMessages[1].where.h, 30);
  EXPECT_EQ(gMessages[1].where.v, 40);
  EXPECT_EQ(gMessages[2].phase, FileDragPhase::kDrop);
  EXPECT_EQ(gMessages[2].paths, (std::vector<std::string>{"/tmp/Loop 1.aif"}));
  EXPECT_FALSE(gMessages[2].fromInsideProgram);
  EXPECT_EQ(gMessages[2].window, w);
  EXPECT_EQ(gMessages[4].phase, FileDragPhase::kLeave);
}

TEST_F(FileDropTest, AWindowWithoutAHandlerRefusesFileDrags) {
  gMessages.clear();
  const WindowRef w = OpenWindow(100, 100, 200, 150);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile("/tmp/a.aif")});
  QDragEnterEvent enter(QPoint(10, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  enter.ignore();
  QCoreApplication::sendEvent(gUiWindows[w].content, &enter);
  EXPECT_FALSE(enter.isAccepted());
  EventRecord event;
  WaitNextEvent(event, 0);
  EXPECT_TRUE(gMessages.empty());
}

// Only files of this machine reach the handler: a file URL of another host (which Qt would
// make a "//host/..." path), an overlong path and the items after the 4,096th are left out.
TEST_F(FileDropTest, OtherHostsOverlongPathsAndExtraItemsAreLeftOut) {
  gMessages.clear();
  const WindowRef w = OpenWindow(100, 100, 200, 150);
  SetFileDragHandler(w, Record);
  QList<QUrl> urls = {QUrl("file://otherhost/tmp/a.aif"), QUrl("file://localhost/tmp/b.aif"),
                      QUrl::fromLocalFile("/" + QString(5000, 'x'))};
  for (int i = 0; i < 5000; ++i) urls.append(QUrl::fromLocalFile(QString("/tmp/%1.aif").arg(i)));
  QMimeData data;
  data.setUrls(urls);
  QDragEnterEvent enter(QPoint(50, 60), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(gUiWindows[w].content, &enter);
  QDropEvent drop(QPointF(50, 60), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(gUiWindows[w].content, &drop);
  EventRecord event;
  WaitNextEvent(event, 0);
  ASSERT_EQ(gMessages.size(), 2u);
  const std::vector<std::string>& paths = gMessages[1].paths;
  ASSERT_EQ(paths.size(), 4094u);  // of the first 4,096 items, all but the other host and the long path
  EXPECT_EQ(paths[0], "/tmp/b.aif");
  EXPECT_EQ(paths[1], "/tmp/0.aif");
  EXPECT_EQ(paths.back(), "/tmp/4092.aif");
}

}  // namespace
