// The soak: the program's engine as a real client of the tests' dummy JACK server, played
// for a length of real time by a second client with a seeded stream of notes, controllers,
// pitch bend and program changes, the Setup saved and its Zones library loaded again over
// the running one at intervals; the figures a long run is judged by. Main thread.
#pragma once

#include <cstdint>
#include <string>

struct SoakOptions {
  double seconds = 60.0;        // the length of the run
  double reloadSeconds = 60.0;  // a Setup save and a Load Library replace this often
  int32_t period = 64;          // frames of the server's buffers
  uint32_t seed = 52;
};

struct SoakReport {
  double seconds = 0.0;
  uint64_t cycles = 0;            // device callbacks
  uint32_t xruns = 0;             // the server's
  uint32_t droppedBuffers = 0;    // left silent: the engine lock held, or a size not taken
  uint32_t midiDropped = 0;       // by a full queue or a failed send
  uint64_t midiSent = 0;          // events the peer sent
  int32_t peakVoices = 0;         // playing voices seen at most
  double peakLoad = 0.0;          // the longest output callback seen, as a share of a period
  int32_t reloads = 0;            // Setup saves and Load Library replaces made
  int64_t residentStartKb = 0;    // after the scene is built and the first reload made
  int64_t residentEndKb = 0;
  uint64_t realtimeAllocations = 0;  // allocations and frees on the audio thread
};

// Runs the soak in a fresh folder under /tmp (removed afterwards). False with a message when
// the server, the peer or the scene could not be set up; the report then holds what ran.
bool RunSoak(const SoakOptions& options, SoakReport& report, std::string& message);

// The report as key=value lines.
std::string SoakReportText(const SoakReport& report);
