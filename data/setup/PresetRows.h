// The rows of the Presets list: a slot's number, the Preset's name and its linked sample file by
// file mode, or "empty preset". Each writer of a row has its own spacing of the mode-0 and mode-4
// rows, kept exactly, so that a row shows who wrote it last.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/PresetRecord.h"

enum class PresetRowWriter {
  SetupRead,       // a Setup read and a new Setup
  ListCreation,    // the list made at start-up (row 0)
  ModeChoice,      // the sample-file mode chosen in the list
  Link,            // a sample file linked
  Store,           // the Store command
  StoreAs,         // Store As
  DoubleClickNew,  // a Preset created by a double click on its empty row
  Renewed,         // a Preset created by Select, a Clear, an unlinked file
};

// `slot` is 0-based; a null Preset is an empty slot. A mode outside 0..4 gives the mode-0 row;
// the name and file name are cut at their fields.
std::string PresetRow(const PresetRecord* preset, int32_t slot,
                      PresetRowWriter writer = PresetRowWriter::SetupRead);
