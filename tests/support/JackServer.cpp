// Starting and stopping the test's JACK server.
#include "JackServer.h"

#include <jack/jack.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// Runs a private jackd as a child process and decides that it is ready by opening a throwaway
// client on it. StartJackServer names the server, forks, and probes until a client opens, the
// child exits or time runs out. It also sets the environment so that later clients find this
// server. StopJackServer ends the child and reaps it.
bool ClientOpens(const std::string& name) {
  jack_status_t status{};
  jack_client_t* client = jack_client_open(
      "vorn-probe", static_cast<jack_options_t>(JackNoStartServer | JackServerName), &status,
      name.c_str());
  if (!client) return false;
  jack_client_close(client);
  return true;
}

void Quiet(const char*) {}

}  // namespace

bool WaitFor(bool (*condition)(), double seconds) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(seconds));
  // The condition is tested before the deadline, so it is tried at least once even with 0 seconds.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // polling an event
  }
  return true;
}

bool StartJackServer(JackServer& server, int rate, int period) {
  // Probing fails until the server is up, and libjack would report each failure; this silences it
  // for the whole process.
  jack_set_error_function(Quiet);
  jack_set_info_function(Quiet);
  // The process ID separates concurrent test programs, the clock value separate starts within one.
  server.name = "vorn-test-" + std::to_string(getpid()) + "-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
  // The texts are built before the fork, so the child has nothing to allocate before exec.
  const std::string rateText = std::to_string(rate);
  const std::string periodText = std::to_string(period);
  const pid_t pid = fork();
  if (pid == 0) {
    execlp("jackd", "jackd", "--no-realtime", "-n", server.name.c_str(), "-d", "dummy", "-r",
           rateText.c_str(), "-p", periodText.c_str(), static_cast<char*>(nullptr));
    // Reached only when exec fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent.
    _exit(127);
  }
  if (pid < 0) return false;
  server.pid = pid;
  setenv("JACK_DEFAULT_SERVER", server.name.c_str(), 1);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!ClientOpens(server.name)) {
    int status = 0;
    // A child that has already ended, for example because jackd was not found, is noticed here
    // without waiting out the 20 seconds.
    if (waitpid(pid, &status, WNOHANG) == pid || std::chrono::steady_clock::now() > deadline) {
      server.pid = -1;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));  // polling an event
  }
  return true;
}

void StopJackServer(JackServer& server) {
  // The check matters beyond skipping work: kill with -1 would signal every process it may reach.
  if (server.pid > 0) {
    // A terminated server tells its clients and leaves the server registry clean; a killed
    // one would leave its entry behind, and the registry holds only a few.
    kill(server.pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    // waitpid returns 0 while the child still runs; once it has ended, this same call reaps it.
    while (waitpid(server.pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(server.pid, SIGKILL);
        waitpid(server.pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));  // polling an event
    }
  }
  server.pid = -1;
}
