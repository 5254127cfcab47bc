// The real program run in the test's own process, on the X display: the home it finds its
// preferences in, no JACK server to find, and the run itself on the calling (main) thread.
#pragma once

#include <cstdlib>
#include <string>

#include "app/StartUp.h"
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
