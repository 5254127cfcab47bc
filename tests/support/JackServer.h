// A JACK server of the test's own: the dummy driver under a unique name, clients pointed at
// it through JACK_DEFAULT_SERVER, ready once a client can open on it, stopped by its PID.
#pragma once

#include <sys/types.h>

#include <string>

struct JackServer {
  pid_t pid = -1;
  std::string name;
};

// Starts `jackd --no-realtime -n NAME -d dummy -r RATE -p PERIOD` and waits (at most 20 s)
// until a client opens on it without starting a server. False when it never came up.
bool StartJackServer(JackServer& server, int rate = 44100, int period = 256);
// Ends the server by its PID (SIGTERM, SIGKILL after 10 s) and reaps it.
void StopJackServer(JackServer& server);
// Waits (at most `seconds`) until `condition` holds; false on the deadline.
bool WaitFor(bool (*condition)(), double seconds);
