// A small libjack client for the tests: it plays a known stereo sequence through "out 1" and
// "out 2" and captures what reaches "in 1" and "in 2", so that a test hears the program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t kAudioPeerFrames = 16384;  // frames one capture holds
constexpr int32_t kAudioPeerPeriod = 1000;   // the played sequence repeats after this many

// The played sequence: frame n holds step m = n % kAudioPeerPeriod + 1 as m / 1024 on the
// left and -m / 2048 on the right, values a 16-bit conversion takes exactly.
inline int32_t AudioPeerStep(int64_t frame) {
  return static_cast<int32_t>(frame % kAudioPeerPeriod) + 1;
}
inline float AudioPeerSignal(int64_t frame, int32_t channel) {
  return channel == 0 ? AudioPeerStep(frame) / 1024.0f : -AudioPeerStep(frame) / 2048.0f;
}

// Main thread: opens and activates the client `name` on the test's server.
bool OpenJackAudioPeer(const char* name);
// Main thread: connects the full port names `from` and `to` (true when they already were),
// or takes the connection apart.
bool AudioPeerConnect(const char* from, const char* to);
bool AudioPeerDisconnect(const char* from, const char* to);
// Main thread: the full names of the ports connected with the port named `port`, sorted.
std::vector<std::string> AudioPeerConnections(const char* port);
// Main thread: starts a capture of kAudioPeerFrames frames with the next cycle; returns once
// the process thread took it (false after 10 s).
bool AudioPeerCapture();
// Any thread: frames captured so far, and channel `channel` (0 left, 1 right) of one of them.
int32_t AudioPeerCapturedFrames();
float AudioPeerCaptured(int32_t frame, int32_t channel);
// Main thread: closes the client.
void CloseJackAudioPeer();
