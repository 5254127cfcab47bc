// Storage of the audition state.
#include "engine/voices/AuditionState.h"

std::atomic<int32_t> gSampleEditorAudition{0};
std::atomic<int32_t> gAuditionVoiceActive{0};
