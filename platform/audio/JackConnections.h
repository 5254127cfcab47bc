// The connections of the client's ports kept across a stop: noted by full port name before
// the client goes, made again once its ports are back, so a patchbay's routing survives.
#pragma once

#include <jack/types.h>

#include <cstdint>

// Main thread, while the client is active and its server `server` lives: notes every
// connection of `ports` (`count` of them, null entries skipped) by slot, replacing the former
// note.
void NoteJackConnections(jack_client_t* client, const char* server, jack_port_t* const* ports,
                         int32_t count) noexcept;
// Main thread, once the client is active again with its ports: on the server the note was
// taken on, connects each slot of `ports` as noted (one already there is fine, a peer port
// that is gone is skipped) and sets `kept[slot]` for every slot that had a connection noted;
// then forgets the note.
void RestoreJackConnections(jack_client_t* client, const char* server,
                            jack_port_t* const* ports, int32_t count, bool* kept) noexcept;
// Main thread: forgets the note (the server it was taken on is gone).
void ForgetJackConnections() noexcept;
