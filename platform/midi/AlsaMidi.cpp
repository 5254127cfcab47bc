// The ALSA sequencer back end. The MIDI thread polls the sequencer and an eventfd that
// producers on non-real-time threads signal; messages posted on real-time threads, which
// make no system call, are found within one poll timeout. The handle is non-blocking: a full
// output pool keeps the message for the next POLLOUT. Events whose sender is not the chosen
// source are dropped and counted; thru forwards an event with only its addresses changed.
// A posted message never goes out inside a SysEx being forwarded.
#include "platform/midi/AlsaMidi.h"

#include <alsa/asoundlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/midi/AlsaEvents.h"
#include "platform/midi/MidiFlags.h"

namespace {

constexpr int kPollMilliseconds = 2;  // how late a message posted on a real-time thread leaves
constexpr int32_t kMaxSequencerFds = 8;
constexpr int32_t kSysExBytes = 4096;  // bytes of one received SysEx chunk looked at

snd_seq_t* gSeq = nullptr;  // main thread opens and closes; the MIDI thread uses it between
int gInPort = -1;
int gOutPort = -1;
int gWakeFd = -1;
std::thread gMidiThread;
std::atomic<int32_t> gStop{0};
MidiHooks gHooks{};
int32_t gSourceAddresses[kMaxMidiEndpoints];  // main thread, fixed once open
int32_t gDestinationAddresses[kMaxMidiEndpoints];
int32_t gSourceCount = 0;
int32_t gDestinationCount = 0;
// The source the program connected: written by the main thread, read by the MIDI thread.
std::atomic<int32_t> gChosenSource{kNoAlsaAddress};
int32_t gChosenDestination = kNoAlsaAddress;  // main thread

// The MIDI thread's sender state.
struct SenderState {
  const snd_seq_event_t* received;  // the event being read, for thru
  bool insideSysEx;                 // a forwarded SysEx has not ended yet
  bool holding;                     // `held` waits for room in the output pool
  MidiOutMessage held;
};
SenderState gSender{};

bool Output(snd_seq_event_t& event) noexcept {
  snd_seq_ev_set_source(&event, static_cast<unsigned char>(gOutPort));
  snd_seq_ev_set_subs(&event);
  snd_seq_ev_set_direct(&event);
  return snd_seq_event_output_direct(gSeq, &event) >= 0;
}

void Forward(void* context) noexcept {
  auto& state = *static_cast<SenderState*>(context);
  snd_seq_event_t copy = *state.received;
  if (!Output(copy)) gMidiSendsDropped.fetch_add(1, std::memory_order_relaxed);
}

// Follows SysEx through forwarded events: a chunk that does not end in F7 leaves it open;
// any other MIDI event, or the chunk with F7, ends it.
void TrackSysEx(SenderState& state, const uint8_t* bytes, int32_t count, bool sysex) noexcept {
  if (sysex) {
    state.insideSysEx = count == 0 || bytes[count - 1] != 0xF7;
  } else if (count > 0 && bytes[0] < 0xF8) {
    state.insideSysEx = false;
  }
}

void ReadOne(const snd_seq_event_t& event) noexcept {
  if (event.source.client == SND_SEQ_CLIENT_SYSTEM) return;  // announcements, not MIDI
  if (!AlsaFromChosenSource(event, gChosenSource.load(std::memory_order_acquire))) return;
  static uint8_t bytes[kSysExBytes];  // the MIDI thread's only
  const int32_t count = AlsaEventBytes(event, bytes, kSysExBytes);
  const MidiPacket packet(bytes, static_cast<size_t>(count));
  gSender.received = &event;
  gHooks.read(std::span<const MidiPacket>(&packet, 1), MidiThru{Forward, &gSender});
  TrackSysEx(gSender, bytes, count, event.type == SND_SEQ_EVENT_SYSEX);
}

// Returns false when the sequencer went away.
bool ReadAll() noexcept {
  for (;;) {
    snd_seq_event_t* event = nullptr;
    const int result = snd_seq_event_input(gSeq, &event);
    if (result == -EAGAIN) return true;
    if (result == -ENOSPC) continue;  // the input overran: what was lost is lost
    if (result < 0) return false;
    if (event) ReadOne(*event);
  }
}

// Sends what waits; true while a message is held for room in the pool.
bool SendPosted() noexcept {
  while (!gSender.insideSysEx) {
    if (!gSender.holding) {
      if (!gHooks.take(gSender.held)) return false;
      gSender.holding = true;
    }
    snd_seq_event_t event;
    if (!AlsaMessageEvent(gSender.held, event)) {
      gSender.holding = false;
      continue;
    }
    if (!Output(event)) return true;
    gSender.holding = false;
  }
  return gSender.holding;
}

void Run() noexcept {
  pollfd fds[kMaxSequencerFds + 1];
  while (gStop.load(std::memory_order_acquire) == 0) {
    const bool waiting = SendPosted();
    const short events = static_cast<short>(POLLIN | (waiting ? POLLOUT : 0));
    const int count = snd_seq_poll_descriptors(gSeq, fds, kMaxSequencerFds, events);
    fds[count] = pollfd{gWakeFd, POLLIN, 0};
    if (poll(fds, static_cast<nfds_t>(count + 1), kPollMilliseconds) < 0 && errno != EINTR) break;
    for (int i = 0; i < count; ++i) {
      if (fds[i].revents & (POLLERR | POLLHUP | POLLNVAL)) {
        gMidiServerGone.store(1, std::memory_order_release);
        return;
      }
    }
    if (fds[count].revents & POLLIN) {
      uint64_t value = 0;
      if (read(gWakeFd, &value, sizeof value) < 0 && errno != EAGAIN) break;
    }
    if (!ReadAll()) {
      gMidiServerGone.store(1, std::memory_order_release);
      return;
    }
  }
}

void ForgetPorts() noexcept { gSourceCount = gDestinationCount = 0; }

// libasound's own messages stay off stderr; the back end choice says what failed.
void Quiet(const char*, int, const char*, int, const char*, ...) {}

void Name(char* out, const char* client, const char* port) noexcept {
  std::snprintf(out, kMidiEndpointBytes, "%s:%s", client, port);
}

void ListPorts(MidiEndpointList& sources, MidiEndpointList& destinations) noexcept {
  ForgetPorts();
  snd_seq_client_info_t* client;
  snd_seq_port_info_t* port;
  snd_seq_client_info_alloca(&client);
  snd_seq_port_info_alloca(&port);
  const int self = snd_seq_client_id(gSeq);
  snd_seq_client_info_set_client(client, -1);
  while (snd_seq_query_next_client(gSeq, client) >= 0) {
    const int id = snd_seq_client_info_get_client(client);
    if (id == self || id == SND_SEQ_CLIENT_SYSTEM) continue;
    snd_seq_port_info_set_client(port, id);
    snd_seq_port_info_set_port(port, -1);
    while (snd_seq_query_next_port(gSeq, port) >= 0) {
      const unsigned caps = snd_seq_port_info_get_capability(port);
      if (caps & SND_SEQ_PORT_CAP_NO_EXPORT) continue;
      const int32_t address = AlsaAddress(id, snd_seq_port_info_get_port(port));
      const char* clientName = snd_seq_client_info_get_name(client);
      const char* portName = snd_seq_port_info_get_name(port);
      const unsigned readable = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
      const unsigned writable = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
      if ((caps & readable) == readable && sources.count < kMaxMidiEndpoints) {
        Name(sources.names[sources.count], clientName, portName);
        gSourceAddresses[sources.count++] = address;
      }
      if ((caps & writable) == writable && destinations.count < kMaxMidiEndpoints) {
        Name(destinations.names[destinations.count], clientName, portName);
        gDestinationAddresses[destinations.count++] = address;
      }
    }
  }
  gSourceCount = sources.count;
  gDestinationCount = destinations.count;
}

void AlsaClose() noexcept {
  if (gMidiThread.joinable()) {
    gStop.store(1, std::memory_order_release);
    const uint64_t one = 1;
    if (write(gWakeFd, &one, sizeof one) < 0) {
      // The thread ends within one poll timeout all the same.
    }
    gMidiThread.join();
  }
  if (gSeq) snd_seq_close(gSeq);
  if (gWakeFd >= 0) close(gWakeFd);
  gSeq = nullptr;
  gWakeFd = gInPort = gOutPort = -1;
  gChosenSource.store(kNoAlsaAddress, std::memory_order_release);
  gChosenDestination = kNoAlsaAddress;
  gSender = SenderState{};
  ForgetPorts();
}

int32_t AlsaOpen(const MidiHooks& hooks, MidiEndpointList& sources,
                 MidiEndpointList& destinations) noexcept {
  AlsaClose();
  snd_lib_error_set_handler(Quiet);
  const int opened = snd_seq_open(&gSeq, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK);
  if (opened < 0) {
    gSeq = nullptr;
    return -opened;
  }
  gHooks = hooks;
  snd_seq_set_client_name(gSeq, "Vorn X");
  const unsigned type = SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION;
  gInPort = snd_seq_create_simple_port(gSeq, "Vorn Input",
                                       SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE, type);
  gOutPort = snd_seq_create_simple_port(gSeq, "Vorn Output",
                                        SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ, type);
  gWakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (gInPort < 0 || gOutPort < 0 || gWakeFd < 0) {
    AlsaClose();
    return EIO;
  }
  ListPorts(sources, destinations);
  gStop.store(0, std::memory_order_release);
  gMidiThread = std::thread(Run);
  return 0;
}

bool Usable() noexcept { return gSeq && gMidiServerGone.load(std::memory_order_acquire) == 0; }

int32_t AlsaConnectSource(int32_t index) noexcept {
  if (!Usable() || index < 0 || index >= gSourceCount) return ENODEV;
  const int32_t address = gSourceAddresses[index];
  const int32_t old = gChosenSource.load(std::memory_order_acquire);
  if (address == old) return 0;
  if (snd_seq_connect_from(gSeq, gInPort, address / 256, address % 256) < 0) return ENODEV;
  gChosenSource.store(address, std::memory_order_release);
  if (old != kNoAlsaAddress) snd_seq_disconnect_from(gSeq, gInPort, old / 256, old % 256);
  return 0;
}

int32_t AlsaChooseDestination(int32_t index) noexcept {
  if (!Usable() || index < 0 || index >= gDestinationCount) return ENODEV;
  const int32_t address = gDestinationAddresses[index];
  const int32_t old = gChosenDestination;
  if (address == old) return 0;
  if (snd_seq_connect_to(gSeq, gOutPort, address / 256, address % 256) < 0) return ENODEV;
  gChosenDestination = address;
  if (old != kNoAlsaAddress) snd_seq_disconnect_to(gSeq, gOutPort, old / 256, old % 256);
  return 0;
}

void AlsaWake() noexcept {
  if (gWakeFd < 0) return;
  const uint64_t one = 1;
  if (write(gWakeFd, &one, sizeof one) < 0) {
    // A full counter already wakes the thread.
  }
}

}  // namespace

const MidiBackend gAlsaMidiBackend{"alsa", AlsaOpen, AlsaConnectSource, AlsaChooseDestination,
                                   AlsaWake, AlsaClose};
