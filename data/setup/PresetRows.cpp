// The Presets list's rows.
#include "data/setup/PresetRows.h"

#include <cstdio>

#include "data/codecs/MacRoman.h"

namespace {

// The mode-0 and mode-4 rows of one writer; a writer that only ever writes a new or unlinked
// Preset has one row for every mode.
struct RowFormats {
  // Both formats take the slot number and then the name, in that order, because PresetRow passes
  // the same arguments to either.
  const char* none;
  // Null for ListCreation, DoubleClickNew and Renewed; PresetRow checks this before it looks at
  // the mode.
  const char* cleared;
};

// The formats are static, so the returned reference stays valid after the call.
const RowFormats& FormatsOf(PresetRowWriter writer) {
  static constexpr RowFormats kSetupRead{"%3d     %-16s    -            ---          ",
                                         "%3d     %-16s    x            ---         "};
  static constexpr RowFormats kListCreation{"%3d     %-16s    -             ---", nullptr};
  static constexpr RowFormats kModeChoice{"%3d     %-16s    -            ---          ",
                                          "%3d     %-16s    x            ---           "};
  static constexpr RowFormats kLink{"%3d     %-16s    -             ---           ",
                                    "%3d     %-16s    x             ---         "};
  static constexpr RowFormats kStore{"%3d     %-16s    -             ---         ",
                                     "%3d     %-16s    x             ---         "};
  static constexpr RowFormats kStoreAs{"%3d     %-16s    -            ---           ",
                                       "%3d     %-16s    x            ---          "};
  static constexpr RowFormats kDoubleClickNew{"%3d     %-16s    -             ---           ", nullptr};
  static constexpr RowFormats kRenewed{"%3d     %-16s     -            ---           ", nullptr};
  switch (writer) {
    case PresetRowWriter::SetupRead: return kSetupRead;
    case PresetRowWriter::ListCreation: return kListCreation;
    case PresetRowWriter::ModeChoice: return kModeChoice;
    case PresetRowWriter::Link: return kLink;
    case PresetRowWriter::Store: return kStore;
    case PresetRowWriter::StoreAs: return kStoreAs;
    case PresetRowWriter::DoubleClickNew: return kDoubleClickNew;
    case PresetRowWriter::Renewed: return kRenewed;
  }
  // Reached only by a value outside the enumerators, which then gets the default writer's rows.
  return kSetupRead;
}

}  // namespace

std::string PresetRow(const PresetRecord* preset, int32_t slot, PresetRowWriter writer) {
  // A linked row with fields within their widths takes 3 + 5 + 16 + 4 + 1 + 3 + 24 = 56
  // characters. Longer names are not cut by %-16s and push the columns right; snprintf ends the
  // row at 95.
  char row[96];
  if (!preset) {
    // An empty slot looks the same for every writer. Slot 0 is shown as 1.
    std::snprintf(row, sizeof row, "%3d     empty preset        -             ---           ",
                  slot + 1);
    return row;
  }
  const std::string name(BoundedField(preset->name));
  const RowFormats& formats = FormatsOf(writer);
  // Indexed by mode; entry 0 is a filler, since mode 0 takes another branch. The marks are single
  // bytes above 0x7F, so such a row is not valid UTF-8.
  static constexpr char kMarks[] = {0, '\xa5', '\xbc', '\xbf'};
  // Without a cleared format the mode counts as 0, so these writers show no linked file either.
  const int32_t mode = formats.cleared != nullptr ? preset->sampleFileMode : 0;
  switch (mode) {
    case 1:
    case 2:
    case 3:
      // The temporary string lives until the call ends, so its c_str() is valid while snprintf
      // reads it.
      std::snprintf(row, sizeof row, "%3d     %-16s    %c   %-24s", slot + 1, name.c_str(),
                    kMarks[mode], std::string(BoundedField(preset->sampleFileName)).c_str());
      break;
    case 4:
      std::snprintf(row, sizeof row, formats.cleared, slot + 1, name.c_str());
      break;
    default:
      std::snprintf(row, sizeof row, formats.none, slot + 1, name.c_str());
  }
  return row;
}
