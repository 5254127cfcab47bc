// The input followers and pitch trackers that analyse the input after recording. They are
// not built yet: the step runs and does nothing.
#pragma once

// Audio thread, under gEngineLock, after the recording step of every input buffer.
void RunInputFollower() noexcept;
