// The real vornx as a child process: started with private preferences and caches, on a Qt
// platform and a JACK server of the test's choice, waited for with a deadline, its stderr kept
// in a file.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct VornxProcess {
  // Starts `program` with `arguments` and XDG_CONFIG_HOME, XDG_CACHE_HOME and XDG_RUNTIME_DIR
  // under `folder`, in `workingFolder` (else the test's own), on the Qt platform `platform`
  // ("xcb", "offscreen"), pointed at the JACK server `jackServer` (never starting one). False
  // when it cannot be started.
  bool Start(const char* program, const std::string& folder, const char* platform, const char* jackServer,
             const std::vector<std::string>& arguments = {}, const std::string& workingFolder = {});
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
