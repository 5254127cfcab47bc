// Storage of the working copy of the current Preset and of the pointer to the Preset that plays.
#include "data/records/PresetRecord.h"

PresetRecord gCurrentPreset;
std::atomic<PresetRecord*> gEditedPreset{&gCurrentPreset};
