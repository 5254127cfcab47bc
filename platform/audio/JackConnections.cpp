// The noted connections live in a fixed pool of full peer port names, each with the slot of
// our port it belongs to; a slot whose names did not fit is still marked as connected.
#include "platform/audio/JackConnections.h"

#include <jack/jack.h>

#include <cstring>

namespace {

constexpr int32_t kNotedConnections = 256;
constexpr int32_t kNotedSlots = 64;
constexpr size_t kPortNameBytes = 320;  // libjack's longest full port name, with its end

struct NotedConnectionRecord {
  int32_t slot;
  char peer[kPortNameBytes];
};

NotedConnectionRecord gNotedConnections[kNotedConnections];
int32_t gNotedCount = 0;
char gNotedServer[kPortNameBytes] = "";
bool gNotedSlotConnected[kNotedSlots] = {};

}  // namespace

void ForgetJackConnections() noexcept {
  gNotedCount = 0;
  gNotedServer[0] = 0;
  for (bool& connected : gNotedSlotConnected) connected = false;
}

void NoteJackConnections(jack_client_t* client, const char* server, jack_port_t* const* ports,
                         int32_t count) noexcept {
  ForgetJackConnections();
  if (std::strlen(server) >= kPortNameBytes) return;
  std::strcpy(gNotedServer, server);
  for (int32_t slot = 0; slot < count && slot < kNotedSlots; ++slot) {
    if (!ports[slot]) continue;
    const char** peers = jack_port_get_all_connections(client, ports[slot]);
    if (!peers) continue;
    for (int32_t p = 0; peers[p]; ++p) {
      gNotedSlotConnected[slot] = true;
      const size_t length = std::strlen(peers[p]);
      if (length >= kPortNameBytes || gNotedCount == kNotedConnections) continue;
      NotedConnectionRecord& noted = gNotedConnections[gNotedCount++];
      noted.slot = slot;
      std::memcpy(noted.peer, peers[p], length + 1);
    }
    jack_free(peers);
  }
}

void RestoreJackConnections(jack_client_t* client, const char* server,
                            jack_port_t* const* ports, int32_t count, bool* kept) noexcept {
  const bool sameServer = std::strcmp(gNotedServer, server) == 0;
  for (int32_t slot = 0; slot < count; ++slot) {
    kept[slot] = sameServer && slot < kNotedSlots && gNotedSlotConnected[slot];
  }
  for (int32_t n = 0; sameServer && n < gNotedCount; ++n) {
    const NotedConnectionRecord& noted = gNotedConnections[n];
    if (noted.slot >= count || !ports[noted.slot]) continue;
    jack_port_t* ours = ports[noted.slot];
    // The result is not needed: EEXIST means it is there, any other failure a peer gone.
    if (jack_port_flags(ours) & JackPortIsOutput) {
      jack_connect(client, jack_port_name(ours), noted.peer);
    } else {
      jack_connect(client, noted.peer, jack_port_name(ours));
    }
  }
  ForgetJackConnections();
}
