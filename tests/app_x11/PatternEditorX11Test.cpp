// The Pattern Editor in the real vornx under Xvfb, driven with real X input: opened from the
// Windows menu's keys, an element added through a follower pop-up (press, drag, release), a
// Pitch Shift typed, a map target chosen, Command-Z twice, and Command-C and Command-V bringing
// back the copied rows. What the window shows is read back from the screen's pixels; the rows
// are also saved as a PNG next to the test program.
#include <gtest/gtest.h>

#include <QImage>
#include <csignal>
#include <string>
#include <vector>

#include "tests/app_x11/XScreen.h"
#include "tests/support/StoredPreferences.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VornxProcess.h"

namespace {

constexpr int kStartDeadlineMs = 30000;
constexpr int kQuitDeadlineMs = 30000;
constexpr int kDrawDeadlineMs = 15000;
constexpr int kPatternEditor = 5;
constexpr uint32_t kPictureGrey = 0xE0E0E0;  // the editor's background

// Areas of the editor's content: a field, a row of eight fields, the ten rows, a map's type.
struct Area {
  int left, top, width, height;
};
Area Row(int r) { return {30, 64 + 17 * r, 366, 16}; }
// A row's fields left of where the follower pop-up's menu lies.
Area RowLeftOfMenu(int r) { return {30, 64 + 17 * r, 320, 16}; }
constexpr Area kRows{30, 64, 366, 172};
constexpr Area kPitch0{198, 66, 28, 12};
constexpr Area kDirection0{300, 66, 28, 12};
constexpr Area kMap0Type{32, 271, 44, 12};

class PatternEditorX11Test : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(screen_.Open()) << "no X display"; }

  std::string ConfigHome() const { return folder_.path + "/config"; }

  void Launch() {
    ASSERT_TRUE(vornx_.Start(VORNX_PROGRAM, folder_.path, "xcb", "vorn-no-such-server"));
    ASSERT_TRUE(screen_.WaitForWindow("Vorn X", kStartDeadlineMs)) << vornx_.Stderr();
    origin_ = screen_.Origin();
  }

  // A screen point of the editor's content point (x, y).
  ScreenPoint At(int x, int y) const { return {origin_.x + content_.x + x, origin_.y + content_.y + y}; }
  std::string Text(int x, int y) const {
    const ScreenPoint p = At(x, y);
    return std::to_string(p.x) + " " + std::to_string(p.y);
  }
  std::vector<uint32_t> Grab(const Area& a) const { return screen_.Area(At(a.left, a.top), a.width, a.height); }

  // Runs an input step, then waits until the area shows something else than before.
  bool ActAndWait(const std::function<bool()>& step, const Area& a) const {
    const std::vector<uint32_t> before = Grab(a);
    if (!step()) return false;
    return WaitUntil([&] { return Grab(a) != before; }, kDrawDeadlineMs);
  }
  bool WaitFor(const Area& a, const std::vector<uint32_t>& pixels) const {
    return WaitUntil([&] { return Grab(a) == pixels; }, kDrawDeadlineMs);
  }

  void SaveRows(const char* path) const {
    const std::vector<uint32_t> pixels = Grab(kRows);
    QImage image(kRows.width, kRows.height, QImage::Format_RGB32);
    for (int y = 0; y < kRows.height; ++y)
      for (int x = 0; x < kRows.width; ++x)
        image.setPixel(x, y, 0xFF000000u | pixels[static_cast<size_t>(y * kRows.width + x)]);
    EXPECT_TRUE(image.save(path));
  }

  TempFolder folder_;
  XScreen screen_;
  VornxProcess vornx_;
  ScreenPoint origin_;
  ScreenPoint content_;
};

TEST_F(PatternEditorX11Test, ElementsFieldsMapsUndoCopyAndPasteWorkWithRealInput) {
  Launch();
  vornx_.Signal(SIGTERM);
  ASSERT_EQ(vornx_.Wait(kQuitDeadlineMs), 0) << vornx_.Stderr();
  PreferencesRecord prefs{};
  ASSERT_TRUE(ReadStoredPreferences(ConfigHome(), prefs));
  content_ = {prefs.windows[kPatternEditor].left, prefs.windows[kPatternEditor].top};

  Launch();
  // Option-Command-2 opens the Pattern Editor: its picture's grey, then the rows drawn.
  ASSERT_TRUE(Xdotool("key ctrl+alt+2"));
  ASSERT_TRUE(WaitUntil([&] { return screen_.Pixel(At(8, 40)) == kPictureGrey; }, kDrawDeadlineMs)) << vornx_.Stderr();
  ASSERT_TRUE(WaitUntil([&] { return Grab(Row(0)) != Grab(Row(2)) && Grab(Row(1)) == Grab(Row(2)); }, kDrawDeadlineMs));
  const std::vector<uint32_t> emptyRow = Grab(Row(2));
  EXPECT_NE(Grab(Row(0)), emptyRow);

  // The follower pop-up of row 1: pressed, dragged within "New Element" once the menu is up,
  // released; row 2 shows the new element. The menu covers the right of rows 1 to 4 (and the
  // desktop right of the window, where another window may still be drawing itself), so it is
  // seen on the window's rows and the rows are read left of it.
  const Area underFollowerMenu{368, 100, 26, 12};
  const std::vector<uint32_t> beforeMenu = Grab(underFollowerMenu);
  const std::vector<uint32_t> emptyLeft = Grab(RowLeftOfMenu(2));
  ASSERT_TRUE(Xdotool("mousemove " + Text(364, 72) + " mousedown 1"));
  ASSERT_TRUE(WaitUntil([&] { return Grab(underFollowerMenu) != beforeMenu; }, kDrawDeadlineMs)) << vornx_.Stderr();
  ASSERT_TRUE(Xdotool("mousemove " + Text(368, 80) + " mousemove " + Text(370, 82) + " mouseup 1"));
  ASSERT_TRUE(WaitUntil([&] { return Grab(RowLeftOfMenu(1)) != emptyLeft; }, kDrawDeadlineMs)) << vornx_.Stderr();
  EXPECT_EQ(Grab(RowLeftOfMenu(2)), emptyLeft);  // one element was added, not two

  // A click on row 1's Pitch Shift opens its type-in (its caret shows); 29 and Return.
  const std::vector<uint32_t> pitchBefore = Grab(kPitch0);
  ASSERT_TRUE(ActAndWait([&] { return Xdotool("mousemove " + Text(212, 72) + " click 1"); }, kPitch0))
      << vornx_.Stderr();
  ASSERT_TRUE(Xdotool("type 29") && Xdotool("key Return"));

  // Map 1's target: pressed; once the menu covers the map block, stepped down to "Pitch Shift"
  // with the keys and chosen with Return.
  const std::vector<uint32_t> mapBefore = Grab(kMap0Type);
  const Area underMenu{82, 284, 100, 14};
  const std::vector<uint32_t> mapBlock = Grab(underMenu);
  ASSERT_TRUE(Xdotool("mousemove " + Text(54, 277) + " mousedown 1"));
  ASSERT_TRUE(WaitUntil([&] { return Grab(underMenu) != mapBlock; }, kDrawDeadlineMs)) << vornx_.Stderr();
  ASSERT_TRUE(Xdotool("key Down Down Down Down Return") && Xdotool("mouseup 1"));
  ASSERT_TRUE(WaitUntil([&] { return Grab(underMenu) == mapBlock && Grab(kMap0Type) != mapBefore; }, kDrawDeadlineMs))
      << vornx_.Stderr();
  const std::vector<uint32_t> mapChosen = Grab(kMap0Type);
  // The input is taken in order: with the map's menu done, the typed pitch has been drawn.
  const std::vector<uint32_t> pitchTyped = Grab(kPitch0);
  EXPECT_NE(pitchTyped, pitchBefore);

  // Command-Z undoes the target choice only; again, it is redone.
  ASSERT_TRUE(Xdotool("key ctrl+z"));
  EXPECT_TRUE(WaitFor(kMap0Type, mapBefore));
  EXPECT_EQ(Grab(kPitch0), pitchTyped);
  ASSERT_TRUE(Xdotool("key ctrl+z"));
  EXPECT_TRUE(WaitFor(kMap0Type, mapChosen));

  // Command-C; the direction toggled by a click; Command-V brings the copied rows back. The
  // right arrow finds no further Pattern and changes nothing.
  ASSERT_TRUE(Xdotool("key ctrl+c"));
  const std::vector<uint32_t> copied = Grab(kRows);
  ASSERT_TRUE(ActAndWait([&] { return Xdotool("mousemove " + Text(314, 72) + " click 1"); }, kDirection0));
  ASSERT_TRUE(Xdotool("key Right"));
  ASSERT_TRUE(Xdotool("key ctrl+v"));
  EXPECT_TRUE(WaitFor(kRows, copied));
  SaveRows("pattern_editor_rows.png");

  // Closing asks to save the changed Setup; Command-D answers "Don't save".
  screen_.RequestClose();
  ASSERT_TRUE(WaitUntil([&] { return Xdotool("key ctrl+d") && !vornx_.Running(); }, kQuitDeadlineMs));
  EXPECT_EQ(vornx_.Wait(kQuitDeadlineMs), 0) << vornx_.Stderr();
}

}  // namespace
