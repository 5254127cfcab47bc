// Loading a Zone library file: append or replace with the engine stopped, then every zone
// checked against the libraries and the buffers and the Presets' key maps fetched again.
#include <algorithm>
#include <string>
#include <vector>

#include "data/hooks/DataUiHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/hooks/EngineAccess.h"
#include "data/libraries/LibraryCommit.h"
#include "data/libraries/LibraryLoadSteps.h"
#include "data/libraries/LibraryLoaders.h"
#include "data/libraries/LibraryRecordReaders.h"
#include "data/libraries/Libraries.h"
#include "data/codecs/MacRoman.h"
#include "data/records/Memory.h"
#include "data/records/PresetRecord.h"
#include "data/libraries/RelinkReferences.h"
#include "data/libraries/ReportZoneLibraryChanges.h"
#include "data/setup/SetupChanged.h"
#include "data/records/ZoneRecord.h"
#include "data/libraries/ZoneRows.h"
#include "data/libraries/ZoneSanitize.h"

namespace {

// Reads zones into a local list, numbers them for their new places, and commits them while the
// engine is stopped. The relinks and checks then run on the committed library, since they work
// from its count and pointers, and gather their findings in one set of flags. The engine starts
// again before the old zones are freed and the menu, list and windows are refreshed. The flags end
// in a single note to the user.
void FreeZone(ZoneRecord* zone) { FreeMemory(zone); }

// The Preset shown is taken again from its slot: unstored edits of it are dropped.
void TakeEditedPresetFromSlot() {
  const int32_t slot = gEditedPresetNumber;
  if (slot < 0 || slot >= kMaxPresets || !gPresets[slot]) return;
  gCurrentPreset = *gPresets[slot];
  gCurrentPresetNumber = slot;
  // The release store pairs with acquire loads of this pointer, so a reader that sees it also sees
  // the finished copy.
  gEditedPreset.store(&gCurrentPreset, std::memory_order_release);
}

}  // namespace

void LoadZoneLibraryFile() {
  const LibraryKindInfo& kind = KindInfo(LibraryKind::Zones);
  LibraryFileIn in;
  if (!OpenLibraryForLoad(kind, in)) return;
  const bool append = AskAppendOrReplace(kind.question);
  int32_t n = 0;
  const int countErr = ReadLibraryCount(in, n);
  int err = countErr;
  std::vector<ZoneRecord*> read, old;
  if (countErr == 0) {
    n = std::min(n, append ? kMaxZones - gZoneCount : kMaxZones);
    err = ReadRecords(in, n, ReadZoneRecord, read);
  }
  CloseLibraryFile(in);
  ShowRecordReadError(err);
  // A replace continues after a record error with whatever was read, but a failed count leaves the
  // library untouched.
  if (countErr != 0 || (append && read.empty())) return;

  const int32_t oldCount = gZoneCount;
  const int32_t first = append ? oldCount : 0;
  for (size_t i = 0; i < read.size(); ++i) {
    ZoneRecord& zone = *read[i];
    const int32_t position = first + static_cast<int32_t>(i);
    zone.index = position;
    // Each zone starts out linked to itself, as a link number from the file would refer to
    // positions in another library.
    zone.play.linkedZone = position;
    // On a replace a zone without colour takes its 1-based position: the one at position 4 gets 5.
    if (!append && zone.colour == 0) zone.colour = position + 1;
  }

  const bool wasRunning = StopEngineForLoad();
  if (append) CommitAppend(gZones, gZoneCount, read, old);
  else {
    CommitReplace(gZones, gZoneCount, kMaxZones, read, old);
    ++gZoneLibraryChanges;
  }
  uint32_t flags = 0;
  // The relink's flag 8 has the same value as kZoneTablesChanged, so a lowered Table number shows
  // up as "Tables" in the note.
  RelinkZoneReferences(flags);
  SanitizeZones(flags);
  RelinkPresetKeyZones(flags);
  gZoneToEdit = 0;
  gShownZone = 1;
  // Must follow RelinkPresetKeyZones: the slot's key map then already points at the new zones, and
  // the copy takes those pointers over.
  TakeEditedPresetFromSlot();
  StartEngineAfterLoad(wasRunning);
  FreeRecords(old, FreeZone);

  if (!append) DeleteLibraryMenuItems(LibraryMenu::Zones, oldCount);
  std::vector<std::string> rows;
  for (int32_t i = 0; i < gZoneCount; ++i) {
    rows.push_back(ZoneLibraryRow(*gZones[i], false));
    if (!append || i >= oldCount)
      AppendLibraryMenuItem(LibraryMenu::Zones, BoundedField(gZones[i]->name));
  }
  gSetupChanged = 1;
  SetLibraryListRows(LibraryKind::Zones, rows);
  RefreshSetupRegions();
  MarkZonesUsedByPresets();
  SyncZoneEditor();
  RedrawDataWindow(DataWindow::ZoneLibrary);
  RedrawDataWindow(DataWindow::SetupWindow);
  ReportZoneLibraryChanges(flags);
}
