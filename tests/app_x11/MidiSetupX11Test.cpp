// The Midi Setup window in the real vornx under Xvfb with real X input: the Settings menu opens
// it, its check box switches MIDI Thru, OK hides it, and the preferences written at quit keep
// the switch. Where the menu, its item and the controls lie is measured on the same code
// offscreen first.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <csignal>
#include <cstdlib>
#include <string>

#include "app/menus/MenuBar.h"
#include "platform/ui/controls/ControlWindows.h"
#include "platform/ui/windows/Desktop.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/windows/Windows.h"
#include "tests/app_x11/XScreen.h"
#include "tests/support/StoredPreferences.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VornxProcess.h"
#include "ui/midi/MidiSetupControls.h"

namespace {

constexpr int kDeadlineMs = 30000;
constexpr int kMidiSetupItem = 5;

// Desktop points of the program's own layout.
struct Places {
  QPoint settings;   // the Settings menu's title
  QPoint midiSetup;  // its Midi Setup item, once the menu is open below the title
  std::string downs; // the Down keys that walk the open menu to that item
  QPoint thru;       // the middle of the window's MIDI Thru box
  QPoint ok;         // its OK button
};

QPoint Centre(const Rect& content, const Rect& r) {
  return QPoint(content.left + (r.left + r.right) / 2, content.top + (r.top + r.bottom) / 2);
}

Places Measure() {
  Places places;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!OpenDesktop(1280, 900)) return places;
  if (SetUpMenuBar()) {
    for (QAction* title : gDesktop.menuBar->actions()) {
      if (title->text() != "Settings") continue;
      const QRect r = gDesktop.menuBar->actionGeometry(title);
      places.settings = gDesktop.menuBar->mapTo(gDesktop.window, r.center());
      QMenu* menu = title->menu();
      menu->sizeHint();
      const QPoint menuTop = gDesktop.menuBar->mapTo(gDesktop.window, r.bottomLeft()) + QPoint(0, 1);
      places.midiSetup = menuTop + menu->actionGeometry(menu->actions()[kMidiSetupItem - 1]).center();
      // The keys skip dividers; the first Down lands on the first item.
      for (int i = 0; i < kMidiSetupItem; ++i)
        if (!menu->actions()[i]->isSeparator()) places.downs += " Down";
    }
  }
  CreateMidiSetupWindow();
  const Rect content = WindowContentRect(gMidiSetupWindow);
  // The middle of the box, where its cross goes.
  const Rect box = ControlRect(gMidiSetupWindow, kMidiThruCheckBox);
  places.thru = QPoint(content.left + box.left + 6, content.top + (box.top + box.bottom - 12) / 2 + 6);
  places.ok = Centre(content, ControlRect(gMidiSetupWindow, kMidiSetupOkButton));
  DisposeControlWindow(gMidiSetupWindow);
  gMidiSetupWindow = kNoWindow;
  CloseDesktop();
  return places;
}

TEST(MidiSetupX11, TheSettingsMenuOpensItItsCheckBoxSwitchesThruAndOkHidesIt) {
  const Places places = Measure();
  ASSERT_FALSE(places.settings.isNull());
  ASSERT_FALSE(places.midiSetup.isNull());
  ASSERT_FALSE(places.downs.empty());
  TempFolder folder;
  XScreen screen;
  ASSERT_TRUE(screen.Open()) << "no X display";
  VornxProcess vornx;
  ASSERT_TRUE(vornx.Start(VORNX_PROGRAM, folder.path, "xcb", "vorn-no-such-server"));
  ASSERT_TRUE(screen.WaitForWindow("Vorn X", kDeadlineMs)) << vornx.Stderr();
  const ScreenPoint o = screen.Origin();
  const auto at = [o](QPoint p) { return ScreenPoint{o.x + p.x(), o.y + p.y()}; };
  const auto move = [&](QPoint p) {
    return "mousemove " + std::to_string(at(p).x) + " " + std::to_string(at(p).y);
  };
  // The first-run windows are drawn before anything is clicked.
  ASSERT_TRUE(WaitUntil([&] { return screen.Pixel(at(places.thru)) != 0; }, kDeadlineMs));
  ASSERT_TRUE(screen.WaitUntilStill(kDeadlineMs)) << vornx.Stderr();
  const uint32_t under = screen.Pixel(at(places.thru));
  const uint32_t itemBefore = screen.Pixel(at(places.midiSetup));

  // The menu's title, then its item: the window comes up and draws its check box.
  ASSERT_TRUE(Xdotool(move(places.settings) + " click 1"));
  ASSERT_TRUE(WaitUntil([&] { return screen.Pixel(at(places.midiSetup)) != itemBefore; }, kDeadlineMs))
      << "the menu opens";
  // The open menu takes its item from the keys, which it reads however late it stands: under
  // load a click on the item can reach the menu before it takes clicks.
  ASSERT_TRUE(screen.WaitUntilStill(kDeadlineMs)) << vornx.Stderr();
  ASSERT_TRUE(Xdotool("key" + places.downs + " Return"));
  ASSERT_TRUE(WaitUntil([&] { return screen.Pixel(at(places.thru)) != under; }, kDeadlineMs)) << vornx.Stderr();
  // The window is drawn whole before its check box is read and clicked.
  ASSERT_TRUE(screen.WaitUntilStill(kDeadlineMs)) << vornx.Stderr();
  const uint32_t unchecked = screen.Pixel(at(places.thru));
  ASSERT_TRUE(Xdotool(move(places.thru) + " click 1"));
  ASSERT_TRUE(WaitUntil([&] { return screen.Pixel(at(places.thru)) != unchecked; }, kDeadlineMs))
      << "the check box redraws at once";
  const uint32_t checked = screen.Pixel(at(places.thru));
  ASSERT_TRUE(Xdotool(move(places.ok) + " click 1"));
  // The box is gone with its window.
  ASSERT_TRUE(WaitUntil([&] { return screen.Pixel(at(places.thru)) != checked; }, kDeadlineMs)) << "OK hides it";

  screen.RequestClose();
  ASSERT_EQ(vornx.Wait(kDeadlineMs), 0) << vornx.Stderr();
  PreferencesRecord prefs{};
  ASSERT_TRUE(ReadStoredPreferences(folder.path + "/config", prefs));
  EXPECT_EQ(prefs.midiThru, 1);
}

}  // namespace
