// A small libjack client for the tests: MIDI out through "out" and "out 2", MIDI in through
// "in", so that a test plays into the program and reads what the program sends.
#pragma once

#include <cstdint>

constexpr int32_t kPeerEventBytes = 16;
constexpr int32_t kPeerMaxEvents = 1024;

struct PeerEvent {
  int32_t length;
  uint8_t bytes[kPeerEventBytes];
};

// Main thread: opens and activates the client `name` on the test's server.
bool OpenJackMidiPeer(const char* name);
// Main thread: sends one event of `length` bytes through port 0 ("out") or 1 ("out 2") in the
// next cycle; waits (at most 10 s) until the previous one went out.
bool PeerSend(int32_t port, const uint8_t* bytes, int32_t length);
// Main thread: connects the peer's port `port` to the full port name `to`.
bool PeerConnect(int32_t port, const char* to);
// Any thread: events received on "in" so far, and one of them.
int32_t PeerReceivedCount();
const PeerEvent& PeerReceived(int32_t index);
// Main thread: closes the client.
void CloseJackMidiPeer();
