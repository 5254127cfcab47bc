// The row of the Presets list for one slot: its number, the Preset's name and its linked sample
// file by file mode, or "empty preset". The one format every rebuild and store uses.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/PresetRecord.h"

// `slot` is 0-based; a null Preset is an empty slot.
std::string PresetRow(const PresetRecord* preset, int32_t slot);
