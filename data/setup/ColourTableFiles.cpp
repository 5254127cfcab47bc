// Reading and writing the user's colour tables.
#include "data/setup/ColourTableFiles.h"

#include <array>
#include <cstdint>
#include <string>

#include "data/codecs/ColourTableCodec.h"
#include "platform/files/FileOps.h"
#include "platform/files/SafeReplace.h"
#include "platform/files/StandardFolders.h"

namespace {

// Ties each colour table in memory to its file in the preferences folder, so that one reading path
// and one writing path serve both kinds. Reading decodes over a palette already filled in, while
// writing encodes the whole table and replaces the file. The table member is a reference, so
// decoding changes the global table itself.
struct TableFile {
  RGBColor (&table)[kColourTableSize];
  const char* name;
};

TableFile FileOf(ColourTableKind kind) {
  if (kind == ColourTableKind::Zones) return {gZoneColours, kZoneColoursFileName};
  return {gControllerColours, kControllerColoursFileName};
}

int Locate(const char* name, FileSpec& file) {
  std::string folder;
  const int err = PreferencesFolder(folder);
  if (err == 0) file = FileSpec{folder, name};
  return err;
}

// One byte more than a table takes, so that a longer file is seen as not a table.
void ReadOver(const TableFile& t) {
  FileSpec file;
  int fd = -1;
  if (Locate(t.name, file) != 0 || OpenForReading(file, fd) != 0) return;
  std::array<uint8_t, kColourTableImageSize + 1> image{};
  size_t got = 0;
  const bool read = ReadUpTo(fd, image, got) == 0;
  CloseFile(fd);
  if (read) DecodeColourTable(std::span<const uint8_t>(image.data(), got), t.table);
}

}  // namespace

void ReadColourTables() {
  // Must come first, since a copy that cannot be read leaves its table as it stands.
  FillDefaultColourTables();
  ReadOver(FileOf(ColourTableKind::Zones));
  ReadOver(FileOf(ColourTableKind::Controllers));
}

int WriteColourTable(ColourTableKind kind) {
  const TableFile t = FileOf(kind);
  FileSpec file;
  // Without a preferences folder nothing is encoded or written.
  if (const int err = Locate(t.name, file); err != 0) return err;
  std::array<uint8_t, kColourTableImageSize> image{};
  EncodeColourTable(t.table, image);
  return ReplaceFileContents(file, image);
}
