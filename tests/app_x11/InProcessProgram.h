// The real program run in the test's own process, on the X display: the home it finds its
// preferences in, no JACK server to find, and the run itself on the calling (main) thread.
#pragma once

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include <unistd.h>

#include "app/StartUp.h"
#include "data/samples/SampleBufferFlags.h"
#include "data/setup/SetupChanged.h"
#include "tests/app_x11/InProcessDriver.h"
#include "ui/WindowCode.h"

// Points the program about to run at config and cache folders below `home`.
inline void UseProgramHome(const std::string& home) {
  setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
  setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  setenv("JACK_NO_START_SERVER", "1", 1);
  setenv("JACK_DEFAULT_SERVER", "vorn-no-such-server", 1);
}

// Runs the program with its windows' own code until it quits; its exit status.
inline int RunProgramHere() {
  InstallWindowCode();
  char name[] = "vornx";
  char* argv[] = {name, nullptr};
  return RunVornX(1, argv);
}

// Runs the program here while `drive` runs on a second thread; once it returns, the Setup, the
// Preset and the Sample Buffer count as unchanged, so that no save question holds the quit it then asks for. The
// program's exit status.
inline int RunProgramDrivenBy(const std::function<void()>& drive) {
  std::thread driver([&] {
    drive();
    OnMain([] {
      gPresetModified = 0;
      gSetupChanged = 0;
      gSampleBufferModified.store(0, std::memory_order_release);
    });
    ::kill(::getpid(), SIGTERM);
  });
  const int result = RunProgramHere();
  driver.join();
  return result;
}
