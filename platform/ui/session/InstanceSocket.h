// One running instance per user: the first binds a Unix socket in a private folder and reads the
// requests later instances send it; a later one hands its documents over and ends.
#pragma once

#include <string>
#include <vector>

enum class InstanceClaim {
  kFirst,          // the socket is ours: serve it once the desktop is open
  kHandedOver,     // a running instance took the request; `result` holds its answer
  kHandOverFailed, // a running instance answered but the exchange failed
  kNoSocket,       // no socket could be made: the program runs alone, unreachable
};

// Main thread, first thing in main, before any other thread exists. `absolutePaths` are the
// documents to hand over ("activate" when empty). A socket no instance answers is stale and is
// bound again.
InstanceClaim ClaimSingleInstance(const std::vector<std::string>& absolutePaths, int& result);

// Main thread, with the desktop open: reads requests through the event loop (never blocking it)
// and posts each as an open-documents event that answers its sender. Only peers of the same
// user are heard; a request that is too long, not finished within the read time or not well
// formed is posted as malformed. True when there is nothing to serve (no socket was bound).
bool StartInstanceServer();

// Main thread: stops serving, closes every connection and removes the socket.
void CloseInstanceSocket();

// Main thread: the socket's path ($XDG_RUNTIME_DIR/vornx/instance, else in the scratch folder);
// empty when no private folder for it can be had.
std::string InstanceSocketPath();

// Tests, main thread: how long a connection may take to send its request (default 5 s).
void SetInstanceReadTimeoutMs(int ms);
