// The "Location" window: its one line of text drawn literally, the window fitted to the text
// within the screen, the same picture after an update and in a saved PNG.
#include <QImage>
#include <string>

#include "platform/ui/windows/Desktop.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/windows/LocationWindow.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/drawing/Text.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

class LocationWindowTest : public DesktopTest {
 protected:
  // The line as the window should show it: system font, 12 px, 8 px in, baseline 20, on a
  // blank content 30 px high, drawn in a window of its own.
  static QImage Expected(const std::string& text, int width) {
    const WindowRef w = OpenWindow(500, 500, width, 30);
    SetPort(w);
    EraseRect(GetPortBounds());
    TextFont(kSystemFont);
    TextSize(12);
    MoveTo(8, 20);
    DrawString(text);
    const QImage image = PortImage(w);
    DisposeWindow(w);
    return image;
  }

  // The width of the text in the system font at 12 px.
  static int TextWidth(const std::string& text) {
    const WindowRef w = OpenWindow(500, 500, 50, 30);
    SetPort(w);
    TextFont(kSystemFont);
    TextSize(12);
    const int width = StringWidth(text);
    DisposeWindow(w);
    return width;
  }
};

TEST_F(LocationWindowTest, ShowsThePathLiterallyInAWindowThatFitsIt) {
  const std::string longPath =
      "/home/ana/Music/Vorn X/Sample Libraries/Drums and Percussion/Acoustic Kits/Kick 07 soft.aif";
  struct Case {
    std::string path;
    int width;  // of the content
  };
  const Case cases[] = {
      {"/home/ana/Samples/Kick.aif", 320},  // short: the smallest width
      {"/tmp/<b>Loops</b> & 100% ;-(/^x.aif", 320},
      {longPath, TextWidth(longPath) + 16},
  };
  const WindowRef location = NewLocationWindow(40, 60);
  ASSERT_NE(location, kNoWindow);
  EXPECT_FALSE(IsWindowVisible(location)) << "made hidden";
  EXPECT_EQ(WindowRecordOf(location)->frame->windowTitle(), "Location");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    SetLocationText(location, c.path);
    ShowWindow(location);
    const Rect content = WindowContentRect(location);
    EXPECT_EQ(content.right - content.left, c.width);
    EXPECT_EQ(content.bottom - content.top, 30);
    const QImage expected = Expected(c.path, c.width);
    EXPECT_EQ(PortImage(location), expected);

    // The update that showing the window makes draws the same picture.
    EventRecord event;
    ASSERT_TRUE(WaitNextEvent(event, 0));
    ASSERT_EQ(event.what, kUpdateEvent);
    ASSERT_EQ(static_cast<WindowRef>(event.message), location);
    BeginUpdate(location);
    DrawLocationWindow(location);
    EndUpdate(location);
    EXPECT_EQ(PortImage(location), expected);
    HideWindow(location);
  }
}

TEST_F(LocationWindowTest, APathWiderThanTheScreenGetsTheScreensWidthAndThePngShowsIt) {
  std::string path;
  while (TextWidth(path) < 1200) path += "/very long folder name";
  const WindowRef location = NewLocationWindow(40, 60);
  SetLocationText(location, path);
  ShowWindow(location);
  const Rect screen = ScreenLimits();
  const Rect content = WindowContentRect(location);
  EXPECT_EQ(content.left, 40);
  EXPECT_EQ(content.right, screen.right);
  TempFolder folder;
  ASSERT_TRUE(SaveWindowImage(location, folder.Path("location.png").c_str()));
  const QImage saved(QString::fromStdString(folder.Path("location.png")));
  const QImage expected = Expected(path, content.right - content.left);
  EXPECT_EQ(saved.convertToFormat(expected.format()), expected);
}

TEST_F(LocationWindowTest, AnyOtherWindowIsLeftAlone) {
  const WindowRef other = OpenWindow(100, 100, 200, 40);
  SetPort(other);
  PaintRect(GetPortBounds());
  const QImage before = PortImage(other);
  NewLocationWindow(40, 60);
  SetLocationText(other, "/tmp/x");
  DrawLocationWindow(other);
  EXPECT_EQ(PortImage(other), before);
  EXPECT_EQ(WindowContentRect(other).right, 300);
}

}  // namespace
