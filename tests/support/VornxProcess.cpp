// Starting vornx and waiting for its end on a process file descriptor, bounded in time.
#include "tests/support/VornxProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

// Start forks a child with its own environment and opens a process descriptor on it; Running and
// Wait poll that descriptor, which turns readable once the child ends. Wait is the one place that
// reaps: it resets pid and pidFd, so a later Signal or Wait does nothing, and the destructor goes
// through it to leave no child behind. If the fork works but the descriptor cannot be opened,
// Start returns false with pid still set, and the destructor kills and reaps that child.
bool VornxProcess::Start(const char* program, const std::string& folder, const char* platform,
                         const char* jackServer, const std::vector<std::string>& arguments,
                         const std::string& workingFolder) {
  stderrPath = folder + "/stderr.txt";
  const std::string config = folder + "/config";
  const std::string cache = folder + "/cache";
  const std::string runtime = folder + "/runtime";
  ::mkdir(config.c_str(), 0700);
  ::mkdir(cache.c_str(), 0700);
  ::mkdir(runtime.c_str(), 0700);
  std::vector<char*> argv{const_cast<char*>(program)};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // The child's environment is made before the fork, as every other allocation: the child of
  // a process with threads may only make async-signal-safe calls, and setenv allocates.
  const std::vector<std::string> own{
      "XDG_CONFIG_HOME=" + config,  "XDG_CACHE_HOME=" + cache,
      "XDG_RUNTIME_DIR=" + runtime, std::string("QT_QPA_PLATFORM=") + platform,
      "JACK_NO_START_SERVER=1",     std::string("JACK_DEFAULT_SERVER=") + jackServer,
  };
  // The '=' stays in the name, so a variable that merely begins like another does not match. An
  // entry without '=' gives npos + 1 = 0, an empty name that replaces nothing.
  const auto name = [](std::string_view entry) { return entry.substr(0, entry.find('=') + 1); };
  std::vector<char*> envp;
  for (char** e = environ; *e != nullptr; ++e) {
    bool replaced = false;
    for (const std::string& o : own) replaced = replaced || name(*e) == name(o);
    if (!replaced) envp.push_back(*e);
  }
  for (const std::string& o : own) envp.push_back(const_cast<char*>(o.c_str()));
  envp.push_back(nullptr);
  pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    const int err = ::open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (err >= 0) ::dup2(err, 2);
    // The folder changes before execve, so a relative program path is looked up from
    // workingFolder; stderrPath was opened earlier, from the test's own folder.
    if (!workingFolder.empty() && ::chdir(workingFolder.c_str()) != 0) ::_exit(126);
    ::execve(program, argv.data(), envp.data());
    ::_exit(127);
  }
  pidFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  return pidFd >= 0;
}

void VornxProcess::Signal(int signal) const {
  if (pid > 0) ::kill(pid, signal);
}

bool VornxProcess::Running() const {
  if (pidFd < 0) return false;
  pollfd p{pidFd, POLLIN, 0};
  return ::poll(&p, 1, 0) == 0;
}

int VornxProcess::Wait(int deadlineMs) {
  if (pid <= 0) return -1;
  pollfd p{pidFd, POLLIN, 0};
  // A deadline of 0 only asks whether the child has already ended, so Wait(0) kills one that still
  // runs.
  const bool ended = ::poll(&p, 1, deadlineMs) == 1;
  if (!ended) ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // The raw status keeps the signal that ended the child, which the returned -1 hides.
  lastStatus = status;
  pid = -1;
  ::close(pidFd);
  pidFd = -1;
  return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string VornxProcess::Stderr() const {
  std::ifstream in(stderrPath);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

VornxProcess::~VornxProcess() {
  if (pid > 0) Wait(0);
}
