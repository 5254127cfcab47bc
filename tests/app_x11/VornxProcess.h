// The real vornx as a child process: started with private preferences and caches on the X
// display, waited for with a deadline, its stderr kept in a file.
#pragma once

#include <sys/types.h>

#include <string>

struct VornxProcess {
  // Starts vornx with XDG_CONFIG_HOME and XDG_CACHE_HOME under `folder`, on the xcb platform,
  // with no JACK server to start or find. False when it cannot be started.
  bool Start(const std::string& folder);
  // Sends a signal to the child.
  void Signal(int signal) const;
  // Waits up to `deadlineMs` for the child to end; its exit status, or -1 when it did not end
  // in time (it is then killed) or ended by a signal.
  int Wait(int deadlineMs);
  bool Running() const;
  // What the child wrote to stderr so far.
  std::string Stderr() const;

  ~VornxProcess();

  pid_t pid = -1;
  int pidFd = -1;
  std::string stderrPath;
  int lastStatus = 0;  // the raw wait status of the last Wait
};
