// The input follower step: two followers turn the loudness of the analysed input's left and
// right channels into controller messages and a note above a threshold, and two pitch
// trackers turn its pitch into MIDI, all posted through the MIDI doors.
#pragma once

#include <cstdint>

struct InputFollowerState {
  int32_t smoothed[2];   // smoothed level of the left and the right channel, 0..127
  int32_t lastSent[2];   // the level each follower last sent
  int32_t sounding[2];   // 1 while a follower's note sounds
};

// Audio thread; tests read and reset it with the engine quiet.
extern InputFollowerState gInputFollowerState;

// Audio thread, under gEngineLock, after the recording step of every input buffer: analyses
// the input gFollowerInputPair names (none when it is outside 1..4).
void RunInputFollower() noexcept;
