// What the Setup window's Xvfb tests share: the window's content as the driver thread sees it
// on the screen, the preferences that open the Setup window alone at a known place, and the
// driver thread's signal mask.
#pragma once

#include <QImage>
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app_x11/InProcessProgram.h"
#include "tests/app_x11/XScreen.h"
#include "tests/support/StoredPreferences.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VornxProcess.h"

constexpr int kSetupDeadlineMs = 20000;
constexpr int kSetupLeft = 60;
constexpr int kSetupTop = 80;

class SetupOnScreen {
 public:
  explicit SetupOnScreen(XScreen& screen) : screen_(screen) {}
  bool Find() {
    if (!screen_.Open() || !screen_.WaitForWindow("Vorn X", kSetupDeadlineMs)) return false;
    const ScreenPoint o = screen_.Origin();
    origin_ = {o.x + kSetupLeft, o.y + kSetupTop};
    return true;
  }
  ScreenPoint At(int h, int v) const { return {origin_.x + h, origin_.y + v}; }
  std::string Where(int h, int v) const {
    const ScreenPoint p = At(h, v);
    return std::to_string(p.x) + " " + std::to_string(p.y);
  }
  uint32_t Pixel(int h, int v) const { return screen_.Pixel(At(h, v)); }
  std::vector<uint32_t> Block(int h, int v, int width, int height) const { return screen_.Area(At(h, v), width, height); }
  // Runs the step, then waits until the block shows something else.
  bool ActAndWait(const std::function<bool()>& step, int h, int v, int width, int height) const {
    const std::vector<uint32_t> before = Block(h, v, width, height);
    if (!step()) return false;
    return WaitUntil([&] { return Block(h, v, width, height) != before; }, kSetupDeadlineMs);
  }
  bool Click(int h, int v) const { return Xdotool("mousemove " + Where(h, v) + " click 1"); }
  // The window as a picture, for keeping.
  QImage Picture(int width, int height) const {
    QImage image(width, height, QImage::Format_RGB32);
    const std::vector<uint32_t> pixels = Block(0, 0, width, height);
    for (int y = 0; y < height && !pixels.empty(); ++y)
      for (int x = 0; x < width; ++x) image.setPixel(x, y, pixels[static_cast<size_t>(y * width + x)]);
    return image;
  }
  XScreen& screen_;

 private:
  ScreenPoint origin_;
};

// Quits from the keyboard and, when the save question comes up over the desktop, answers
// "Don't save"; false when a step failed.
inline bool QuitWithoutSaving(const XScreen& screen) {
  const ScreenPoint o = screen.Origin();
  const std::vector<uint32_t> before = screen.Area({o.x + 540, o.y + 200}, 200, 200);
  return Xdotool("key ctrl+q") &&
         WaitUntil([&] { return screen.Area({o.x + 540, o.y + 200}, 200, 200) != before; }, kSetupDeadlineMs) &&
         Xdotool("key ctrl+d");
}

// The quit signal sent at the end is the program's to take, never the driver thread's.
inline void BlockQuitSignals() {
  sigset_t quit;
  sigemptyset(&quit);
  sigaddset(&quit, SIGTERM);
  sigaddset(&quit, SIGINT);
  pthread_sigmask(SIG_BLOCK, &quit, nullptr);
}

// The steps of a driver thread that failed, checked on the main thread after the program quit.
struct DriverSteps {
  std::vector<std::string> failedSteps;
  void Step(const char* name, bool ok) {
    if (ok) return;
    std::fprintf(stderr, "step %s failed\n", name);
    failedSteps.push_back(name);
  }
};

// A first run of vornx writes the preferences; they are changed to open the Setup window alone
// at (kSetupLeft, kSetupTop), and the environment points the in-process start-up at them.
inline void PrepareSetupWindowRun(const TempFolder& folder) {
  const std::string config = folder.path + "/config";
  {
    VornxProcess first;
    XScreen screen;
    ASSERT_TRUE(first.Start(VORNX_PROGRAM, folder.path, "xcb", "vorn-no-such-server"));
    ASSERT_TRUE(screen.Open() && screen.WaitForWindow("Vorn X", kSetupDeadlineMs)) << first.Stderr();
    first.Signal(SIGTERM);
    ASSERT_EQ(first.Wait(kSetupDeadlineMs), 0) << first.Stderr();
  }
  PreferencesRecord prefs{};
  ASSERT_TRUE(ReadStoredPreferences(config, prefs));
  for (WindowPlacement& w : prefs.windows) {
    w.open = 0;
    w.zRank = 22;
  }
  prefs.windows[0] = WindowPlacement{kSetupTop, kSetupLeft, 276, 480, 0, 1};
  WriteStoredPreferences(config, prefs);
  UseProgramHome(folder.path);
}
