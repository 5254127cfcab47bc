// The soak's run: the server and the peer, the program's start-up steps on JACK, the seeded
// stream, the reloads and the figures.
#include "bench/soak/SoakRun.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>
#include <vector>

#include "bench/soak/SoakScene.h"
#include "data/files/StandardFileReply.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/LibraryKinds.h"
#include "data/libraries/LibraryLoaders.h"
#include "data/libraries/LibraryReferences.h"
#include "data/records/BuiltinTables.h"
#include "data/setup/SaveSetup.h"
#include "data/setup/SetupChanged.h"
#include "data/setup/SetupSession.h"
#include "engine/AudioStartup.h"
#include "engine/EngineControl.h"
#include "engine/memory/AudioMemory.h"
#include "engine/render/EnvelopeLibrary.h"
#include "engine/render/OutputCallback.h"
#include "engine/voices/VoicePool.h"
#include "midi/dispatch/MidiDispatch.h"
#include "midi/queues/MidiQueues.h"
#include "midi/setup/MidiSetup.h"
#include "platform/Clock.h"
#include "platform/audio/DeviceFlags.h"
#include "platform/midi/MidiFlags.h"
#include "tests/support/AllocationTripwire.h"
#include "tests/support/JackMidiPeer.h"
#include "tests/support/JackServer.h"
#include "tools/RenderDialogs.h"
#include "tools/SetupScene.h"

namespace {

// The source SetUpScene looks for is this name plus ":out", so the peer has to be opened under the
// same name.
constexpr const char* kPeer = "vorn-soak-peer";
constexpr int32_t kMostHeld = 40;

// The second field of statm counts resident pages; a 4096-byte page gives a factor of 4 KB. If the
// file cannot be read, the result is 0.
int64_t ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  int64_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// The seeded stream: notes held up to a few dozen, controllers, pitch bend, program changes.
class Stream {
public:
  explicit Stream(uint32_t seed) : random_(seed) {}
  // One roll of 0 to 99 picks the event: below 70 a note, 70 to 84 a controller, 85 to 95 pitch
  // bend, 96 to 99 a program change. Returns the message's length; a program change leaves
  // bytes[2] as it was.
  int32_t Next(uint8_t (&bytes)[3]) {
    const uint32_t roll = random_() % 100;
    if (roll < 70) {
      // With nothing held, a note roll must be a note-on, as there is no key to release. Otherwise
      // rolls 0 to 37 start a note and 38 to 69 end one, so the held count drifts upward until
      // kMostHeld turns every note roll into a release.
      const bool on = held_.empty() || (held_.size() < kMostHeld && roll < 38);
      if (on) {
        const uint8_t key = static_cast<uint8_t>(24 + random_() % 84);
        bytes[0] = 0x90;
        bytes[1] = key;
        // Velocity starts at 1 because MIDI reads a note-on of velocity 0 as a note-off, which
        // would leave held_ out of step.
        bytes[2] = static_cast<uint8_t>(1 + random_() % 127);
        // The same key can be entered twice; each entry later gets its own note-off.
        held_.push_back(key);
      } else {
        const size_t at = random_() % held_.size();
        bytes[0] = 0x80;
        bytes[1] = held_[at];
        bytes[2] = 64;
        held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(at));
      }
      return 3;
    }
    if (roll < 85) {
      static constexpr uint8_t kControllers[] = {1, 2, 7, 10, 11, 71, 74};
      bytes[0] = 0xB0;
      bytes[1] = kControllers[random_() % std::size(kControllers)];
      bytes[2] = static_cast<uint8_t>(random_() % 128);
      return 3;
    }
    if (roll < 96) {
      bytes[0] = 0xE0;
      bytes[1] = static_cast<uint8_t>(random_() % 128);
      bytes[2] = static_cast<uint8_t>(random_() % 128);
      return 3;
    }
    bytes[0] = 0xC0;
    bytes[1] = static_cast<uint8_t>(random_() % 2);
    return 2;
  }

private:
  std::mt19937 random_;
  std::vector<uint8_t> held_;
};

// The server's xruns as counted across engine restarts, which clear the device's count.
struct XrunCount {
  uint64_t total = 0;
  uint32_t last = 0;
  // Adds what was counted since the last call. From last 5, a reading of 7 adds 2; a reading of 1
  // means the count was cleared in between, so the whole 1 is added.
  void Take() {
    const uint32_t now = gDeviceXruns.load();
    total += now >= last ? now - last : now;
    last = now;
  }
};

int32_t FindSource(const std::string& name) {
  for (int32_t i = 0; i < gMidiSources.count; ++i)
    if (name == gMidiSources.names[i]) return i;
  return -1;
}

// A save of the Setup (the first one as "Soak Setup" in the folder), then its Zones library
// loaded over the running one, as the user's Load Library replace does.
bool Reload() {
  gSetupChanged = 1;
  gSaveAsRequested = gSetupHasCurrentFile ? 0 : 1;
  const int saved = SaveSetup();
  gSaveAsRequested = 0;
  if (saved != 0) return false;
  gWorkingFileReply = StandardFileReply{};
  // Hands the loader the file that the Setup just saved refers to, through the reply a file dialog
  // would otherwise fill.
  gWorkingFileReply.file =
      gLibraryReferences.slots[KindInfo(LibraryKind::Zones).referenceSlot].reply.file;
  gWorkingFileReply.good = true;
  LoadZoneLibraryFile();
  // The loader's outcome is judged by the zones present afterwards.
  return gZoneCount > 0;
}

// Each failure leaves its reason in message and returns at once without undoing earlier steps;
// RunSoak then calls TearDown.
bool SetUpScene(const std::string& folder, std::string& message) {
  InstallRenderDialogs(folder + "/Soak Setup");
  DataUiHooks hooks;
  hooks.askAppendOrReplace = [](int) { return false; };  // Replace
  SetDataUiHooks(hooks);
  gMemoryBudget = 0xFFFFFFFFu;
  if (InitAudio() != 1 || AllocateAudioMemory({1000, 5000, 1000}) != 1) {
    message = "the engine did not start on the server";
    return false;
  }
  BuildBuiltinTables();
  InitEnvelopeLibrary();
  if (!LoadDefaultSetupScene() || !BuildSoakScene()) {
    message = "no memory for the scene";
    return false;
  }
  gConfiguredMaxVoices = kVoiceCount;
  gMaxVoices.store(kVoiceCount);
  ResetMidiQueues();
  InstallMidiDispatch();
  // Set before InitMidi runs, and removed again by TearDown so that it does not outlast the run.
  setenv("VORNX_MIDI", "jack", 1);
  // A failed InitMidi and a missing port both end as -1 and share one message.
  const int32_t source = InitMidi() == 0 ? FindSource(std::string(kPeer) + ":out") : -1;
  if (source < 0) {
    message = "the peer's MIDI port is not a source";
    return false;
  }
  // The popup's value is one above the source's index: source 0 is chosen as 1.
  gMidiSourcePopup.value = source + 1;
  MidiSetupWindowHandler(kCommandMidiInput);
  StartAudio();
  if (gAudioRunning.load() != 1) {
    message = "the engine did not start on the server";
    return false;
  }
  return true;
}

// Also runs after a partial start, even when the server or peer never opened, so each step must
// cope with something not started. The engine and MIDI close before the peer and server they are
// connected to.
void TearDown(JackServer& server, const std::string& folder) {
  StopAudio();
  CloseMidi();
  ClearSetupScene();
  SetDataUiHooks(DataUiHooks{});
  unsetenv("VORNX_MIDI");
  CloseJackMidiPeer();
  StopJackServer(server);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace

bool RunSoak(const SoakOptions& options, SoakReport& report, std::string& message) {
  report = SoakReport{};
  // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
  // pointer to a literal.
  char pattern[] = "/tmp/vorn-soak-XXXXXX";
  if (!::mkdtemp(pattern)) {
    message = "no folder for the soak";
    return false;
  }
  const std::string folder = pattern;
  JackServer server;
  if (!StartJackServer(server, 44100, options.period) || !OpenJackMidiPeer(kPeer)) {
    message = "the dummy JACK server or its peer did not start";
    TearDown(server, folder);
    return false;
  }
  // The first Reload comes before any baseline is read, so its memory growth and dropped buffers
  // stay out of the figures.
  if (!SetUpScene(folder, message) || !Reload()) {
    if (message.empty()) message = "the first Setup save and reload failed";
    TearDown(server, folder);
    return false;
  }
  report.reloads = 1;
  report.residentStartKb = ResidentKb();
  XrunCount xruns;
  xruns.Take();
  // Take has just set last to the present count; clearing only the total discards the start-up
  // xruns and keeps that baseline.
  xruns.total = 0;
  // These counters run on from before the soak, so their starting values are kept here and
  // subtracted at the end.
  const uint32_t dropped = gAudioDropouts.load() + gWrongSizeBuffers.load();
  const uint32_t midiDropped =
      gNoteQueue.dropped.load() + gChannelQueue.dropped.load() + gMidiSendsDropped.load();
  const uint64_t cycles = gDeviceCallbacks.load();
  const uint64_t allocations = gRealtimeAllocations.load() + gRealtimeFrees.load();
  // A period in microseconds: 64 frames give about 1451, so a callback of 726 is a load of about
  // 0.5.
  const double periodUs = options.period * 1e6 / 44100.0;

  Stream stream(options.seed);
  const uint64_t start = Microseconds();
  const auto due = [&](double seconds) { return start + static_cast<uint64_t>(seconds * 1e6); };
  uint64_t nextReload = due(options.reloadSeconds);
  bool sent = true;
  while (Microseconds() < due(options.seconds) && sent) {
    uint8_t bytes[3];
    const int32_t length = stream.Next(bytes);
    sent = PeerSend(0, bytes, length);
    ++report.midiSent;
    // Peaks are sampled once per event sent, so a short spike between two events can go unseen.
    report.peakLoad = std::max(report.peakLoad, gRenderMicroseconds.load() / periodUs);
    report.peakVoices = std::max<int32_t>(report.peakVoices, gPlayingVoiceCount.load());
    xruns.Take();
    if (Microseconds() >= nextReload) {
      const bool reloaded = Reload();
      // Taken again straight after the reload, so that a count cleared during it is noticed before
      // it can climb past the old reading.
      xruns.Take();
      if (!reloaded) {
        message = "a Setup save or reload failed";
        break;
      }
      ++report.reloads;
      // Counted from the previous due time, not from now, so slow reloads do not push the schedule
      // back; one that overruns the interval is followed by another after the next event.
      nextReload += static_cast<uint64_t>(options.reloadSeconds * 1e6);
    }
  }
  // A failed reload leaves the loop with sent still true, so its message is not overwritten here.
  if (!sent) message = "the peer could not send for 10 s";
  report.seconds = static_cast<double>(Microseconds() - start) / 1e6;
  // The closing figures are read before TearDown stops the engine and frees the scene.
  report.residentEndKb = ResidentKb();
  report.cycles = gDeviceCallbacks.load() - cycles;
  xruns.Take();
  report.xruns = static_cast<uint32_t>(xruns.total);
  report.droppedBuffers = gAudioDropouts.load() + gWrongSizeBuffers.load() - dropped;
  report.midiDropped = gNoteQueue.dropped.load() + gChannelQueue.dropped.load() +
                       gMidiSendsDropped.load() - midiDropped;
  report.realtimeAllocations = gRealtimeAllocations.load() + gRealtimeFrees.load() - allocations;
  TearDown(server, folder);
  // Success is an empty message, so the caller must pass one in empty.
  return message.empty();
}

std::string SoakReportText(const SoakReport& r) {
  char text[1024];
  std::snprintf(text, sizeof text,
                "seconds=%.1f\ncycles=%llu\nxruns=%u\ndropped_buffers=%u\nmidi_sent=%llu\n"
                "midi_dropped=%u\npeak_voices=%d\npeak_load=%.3f\nreloads=%d\n"
                "resident_start_kb=%lld\nresident_end_kb=%lld\nrealtime_allocations=%llu\n",
                r.seconds, static_cast<unsigned long long>(r.cycles), r.xruns, r.droppedBuffers,
                static_cast<unsigned long long>(r.midiSent), r.midiDropped, r.peakVoices,
                r.peakLoad, r.reloads, static_cast<long long>(r.residentStartKb),
                static_cast<long long>(r.residentEndKb),
                static_cast<unsigned long long>(r.realtimeAllocations));
  return text;
}
