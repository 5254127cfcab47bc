// The Mouse Control window, driven with offscreen clicks and drags: what each slider source
// sends, a release without a move, the Shift sweep over and beyond the tracks, the note strip,
// the pedal toggles, following incoming MIDI, and the exclusive-or marks by pixel.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data/setup/Preferences.h"
#include "engine/voices/NoteOn.h"
#include "midi/queues/MidiMonitor.h"
#include "platform/ui/controls/Menus.h"
#include "tests/ui/setup/MenuWatch.h"
#include "tests/ui/setup/SetupFixture.h"
#include "ui/setup/MouseControlDrawing.h"
#include "ui/setup/MouseControlState.h"

namespace {

class MouseControlTest : public SetupWindowTest {
 protected:
  void SetUp() override {
    SetupWindowTest::SetUp();
    gPreferences.mouseControlChannel = 0;
    ShowWindowInFront(kMouseControlWindow);
    Pump();
    from_ = gMidiMonitorIndex.load();
  }
  void TearDown() override {
    gPreferences.slidersFollowMidi = 0;
    gPreferences.mouseControlChannel = 0;
    SetupWindowTest::TearDown();
  }
  static Point At(int h, int v) {
    const Rect r = WindowContentRect(gWindows[kMouseControlWindow].window);
    return P(r.left + h, r.top + v);
  }
  static void Down(int h, int v, Qt::KeyboardModifiers keys = {}) {
    QTest::mousePress(DesktopHandle(), Qt::LeftButton, keys, Q(At(h, v)));
  }
  // A scripted drag through window points, the release on the last.
  static void DragThrough(std::vector<Point> points, Qt::KeyboardModifiers keys = {}) {
    std::vector<Point> path;
    for (const Point& p : points) path.push_back(At(p.h, p.v));
    const Point from = path.front();
    path.erase(path.begin());
    ScriptedDrag(from, path, keys);
  }
  static void Up(int h, int v, Qt::KeyboardModifiers keys = {}) {
    QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, keys, Q(At(h, v)));
  }
  // The events posted since the test began, as "b0 07 7c".
  std::vector<std::string> Posted() const {
    std::vector<std::string> out;
    for (int16_t at = from_; at != gMidiMonitorIndex.load(); at = static_cast<int16_t>((at + 4) % kMidiMonitorBytes)) {
      const MidiEvent e = MidiMonitorEntry(at);
      char text[16];
      std::snprintf(text, sizeof text, "%02x %02x %02x", e.status, e.data1, e.data2);
      out.emplace_back(text);
    }
    return out;
  }
  void Restart() { from_ = gMidiMonitorIndex.load(); }
  static QImage Image() { return PortImage(gWindows[kMouseControlWindow].window); }
  static void SetSlider(int j, int source, int note = 0) {
    gCurrentPreset.mouseSliderSource[j] = source;
    gCurrentPreset.mouseSliderKey[j] = note;
  }
  int16_t from_ = 0;
};

int SliderH(int j) { return 32 + 21 * j; }

// Layer 0 listens on channel 0; a click at y 300 without a move sends value 124 once.
TEST_F(MouseControlTest, EachSourceSendsItsMessageOnceOnARelease) {
  const struct {
    int source;
    int note;
    std::vector<std::string> sent;
  } cases[] = {
      {8, 0, {"b0 07 7c"}},        // controller 7
      {1, 0, {"b0 00 7c"}},        // controller 0
      {129, 60, {"a0 3c 7c"}},     // poly pressure of note 60
      {129, 300, {"a0 7f 7c"}},    // a stored note beyond 127 is held to 127
      {130, 0, {"d0 7c 7c"}},      // channel pressure
      {131, 0, {"e0 40 7c"}},      // pitch bend, 64 and the value
      {0, 0, {}},                  // no source sends nothing
      {133, 0, {}},                // a source a slider cannot send
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    SetSlider(0, c.source, c.note);
    Restart();
    Down(SliderH(0), 300);
    Up(SliderH(0), 300);
    Pump();
    EXPECT_EQ(Posted(), c.sent);
    EXPECT_EQ(gCurrentPreset.mouseSliderValue[0], 300);
    EXPECT_EQ(gCurrentPreset.mouseSliderSelected, 0);
  }
}

// With Shift the drag takes every slider it passes at the mouse's height, and beyond the top of
// the track sends the top once; without Shift only the clicked slider moves.
TEST_F(MouseControlTest, ShiftSweepsAcrossTheSliders) {
  for (int j = 0; j < 3; ++j) SetSlider(j, 8 + j);
  DragThrough({P(SliderH(0), 400), P(SliderH(1), 400), P(SliderH(2), 380), P(SliderH(2), 250), P(SliderH(2), 240)},
              Qt::ShiftModifier);
  EXPECT_EQ(Posted(), (std::vector<std::string>{"b0 08 18", "b0 09 2c", "b0 09 7f", "b0 09 7f"}));
  EXPECT_EQ(gCurrentPreset.mouseSliderSelected, 2);
  EXPECT_EQ(gCurrentPreset.mouseSliderValue[1], 400);
  EXPECT_EQ(gCurrentPreset.mouseSliderValue[2], kSliderTop);

  Restart();
  DragThrough({P(SliderH(0), 410), P(SliderH(1), 350), P(SliderH(1), 250)});  // the last off the sliders
  EXPECT_EQ(Posted(), (std::vector<std::string>{"b0 07 4a", "b0 07 4a"}));
  EXPECT_EQ(gCurrentPreset.mouseSliderValue[1], 400) << "the other slider stays";
}

// The strip's first event only plays; each later change first ends the sounding note; the
// release ends the last one. The top edge plays velocity 127.
TEST_F(MouseControlTest, TheNoteStripPlaysAndEndsItsNotes) {
  DragThrough({P(23, 41), P(23 + 50, 41)});
  EXPECT_EQ(Posted(), (std::vector<std::string>{"90 24 7f", "90 24 00", "90 2c 7f", "90 2c 00"}));
  Restart();
  gPreferences.mouseControlChannel = 3;
  Down(23, 283);  // the bottom row
  Up(23, 283);
  Pump();
  EXPECT_EQ(Posted(), (std::vector<std::string>{"92 24 00", "92 24 00"})) << "channel setting 3 is channel 2";
}

// A toggle sends 127 while the layer's pedal is up and 0 while it is down.
TEST_F(MouseControlTest, PedalTogglesFollowTheLayersFlags) {
  Down(166, 17);
  Up(166, 17);
  Pump();
  EXPECT_EQ(gSustainLamp, 1);
  gSustainFlags[0].store(1);
  Down(166, 17);
  Up(166, 17);
  Pump();
  EXPECT_EQ(gSustainLamp, 0);
  gSustainFlags[0].store(0);
  Down(208, 17);
  Up(208, 17);
  Pump();
  EXPECT_EQ(gSostenutoLamp, 1);
  EXPECT_EQ(Posted(), (std::vector<std::string>{"b0 40 7f", "b0 40 00", "b0 42 7f"}));
}

// Entries on the window's channel move the marks of the sliders whose source they are, to the
// height that reads back their value; other channels and sources move nothing.
TEST_F(MouseControlTest, SlidersFollowIncomingMidi) {
  SetSlider(0, 8);
  SetSlider(1, 131);
  SetSlider(2, 129, 60);
  gPreferences.slidersFollowMidi = 1;
  RunRefresh();
  PushMidiMonitor(0xB0, 7, 100, 1);
  PushMidiMonitor(0xE0, 0, 20, 1);
  PushMidiMonitor(0xA0, 61, 5, 1);  // another note
  PushMidiMonitor(0xB1, 7, 3, 1);   // another channel
  RunRefresh();
  EXPECT_EQ(gCurrentPreset.mouseSliderValue[0], kSliderBottom - 1 - 100);
  EXPECT_EQ(SliderValueAt(gCurrentPreset.mouseSliderValue[0]), 100);
  EXPECT_EQ(gCurrentPreset.mouseSliderValue[1], kSliderBottom - 1 - 20);
  EXPECT_EQ(gCurrentPreset.mouseSliderValue[2], kSliderBottom - 3);
}

// A Setup read starts the monitor over at offset 0: the window follows what comes after it
// from there, however far its own offset had gone, and does not follow again over the read
// Preset's sliders what it followed before.
TEST_F(MouseControlTest, SlidersFollowFromTheStartAfterASetupRead) {
  SetSlider(0, 8);  // controller 7
  SetSlider(1, 9);  // controller 8
  gPreferences.slidersFollowMidi = 1;
  RunRefresh();
  // More than a ring of controller 8, followed a part at a time, leaving the window's offset at
  // 8, where the monitor's offset will be again after two entries.
  const int before = kMidiMonitorBytes / 4 + ((8 - from_) % kMidiMonitorBytes + kMidiMonitorBytes) % kMidiMonitorBytes / 4;
  for (int i = 1; i <= before; ++i) {
    PushMidiMonitor(0xB0, 8, 100, 1);
    if (i % 32 == 0) RunRefresh();
  }
  RunRefresh();
  ASSERT_EQ(SliderValueAt(gCurrentPreset.mouseSliderValue[1]), 100);
  RestartMidiMonitorOffsets();
  gCurrentPreset.mouseSliderValue[1] = kSliderBottom - 1 - 20;  // the read Preset's
  PushMidiMonitor(0xB0, 7, 30, 1);
  PushMidiMonitor(0xB0, 7, 31, 1);
  RunRefresh();
  EXPECT_EQ(SliderValueAt(gCurrentPreset.mouseSliderValue[0]), 31);
  EXPECT_EQ(SliderValueAt(gCurrentPreset.mouseSliderValue[1]), 20);
}

// The selected slider's source field held: the source menu with the sources a slider cannot
// send greyed, a choice stored, a dismissal keeping the source; a controller from the
// controller submenu is not reached by this script.
TEST_F(MouseControlTest, AHeldSourceFieldChoosesFromTheMenu) {
  const struct {
    int item;  // 0: dismissed
    int source;
  } cases[] = {{3, 130}, {2, 129}, {0, 129}, {4, 131}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    MenuWatch watch([&c](QMenu* menu) {
      for (int item = 5; item <= 8; ++item) EXPECT_FALSE(menu->actions()[item - 1]->isEnabled());
      EXPECT_TRUE(menu->actions()[2]->isEnabled());
      if (c.item == 0)
        menu->close();
      else
        ChooseItem(menu, c.item);
    });
    Down(298, 17);
    Pump();
    Up(298, 17);
    Pump();
    EXPECT_EQ(watch.opened, 1);
    EXPECT_EQ(gCurrentPreset.mouseSliderSource[0], c.source);
    EXPECT_EQ(PaneOf(kMouseControlWindow, kPolyNotePane)->face, c.source == 129 ? 0 : 2) << "the note field applies to poly pressure";
  }
  EXPECT_TRUE(IsMenuItemEnabled(160, 5)) << "enabled again after the pop-up";
}

// A mark drawn twice at one place leaves the pixels as they were.
TEST_F(MouseControlTest, MarksAreDrawnByExclusiveOr) {
  const Rect area = MousePaneBounds(kFirstSliderPane + 4);
  const QImage before = Image();
  DrawSliderMark(area, 350);
  const QImage once = Image();
  EXPECT_NE(once.pixel(area.left + 3, 352), before.pixel(area.left + 3, 352));
  DrawSliderMark(area, 350);
  EXPECT_EQ(Image(), before);
  std::filesystem::create_directories(VORN_CAPTURES);
  EXPECT_TRUE(SaveWindowImage(gWindows[kMouseControlWindow].window, (std::string(VORN_CAPTURES) + "/mouse-control.png").c_str()));
}

}  // namespace
