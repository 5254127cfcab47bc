// Loading a Table library file: append or replace, then every reference to a Table fetched
// again (zones; after a replace also Controllers and Midi Processors, whose Tables were freed).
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
#include "data/libraries/RelinkReferences.h"
#include "data/setup/SetupChanged.h"
#include "data/records/TableDefaults.h"
#include "data/records/TableRecord.h"

namespace {
// Reads Table records into a local list first and touches the shared library only after the file
// is closed. An append relinks the zones under the engine lock, while a replace stops the engine
// around the commit and all relinks. Displaced records are freed after that, and then the menu,
// the list and the editor windows follow the new library.
constexpr int kTableReferenceAlert = 57;
}  // namespace

void LoadTableLibraryFile() {
  const LibraryKindInfo& kind = KindInfo(LibraryKind::Tables);
  LibraryFileIn in;
  if (!OpenLibraryForLoad(kind, in)) return;
  const bool append = AskAppendOrReplace(kind.question);
  int32_t n = 0;
  int err = ReadLibraryCount(in, n);
  std::vector<TableRecord*> read, old;
  if (err == 0) {
    // An append takes no more than the free places: with 10 left, a count of 25 becomes 10. A full
    // library gives 0, so nothing is read and the load ends below.
    n = std::min(n, append ? kMaxTables - gTableCount : kMaxTables);
    err = ReadRecords(in, n, ReadTableRecord, read);
  }
  // After an error a replace still goes on if the count was above 0; with an error and no count
  // the old library stays.
  const bool countRead = err == 0 || n > 0 || !read.empty();
  CloseLibraryFile(in);
  ShowRecordReadError(err);
  if (append && read.empty()) return;
  if (!countRead) return;

  const int32_t oldCount = gTableCount;
  uint32_t problems = 0;
  if (append) {
    CommitAppend(gTables, gTableCount, read, old);
    LockEngine();
    RelinkZoneReferences(problems);
    UnlockEngine();
  } else {
    const bool wasRunning = StopEngineForLoad();
    CommitReplace(gTables, gTableCount, kMaxTables, read, old);
    RelinkZoneReferences(problems);
    uint32_t others = 0;  // reported by the Setup path only
    RelinkControllers(others);
    RelinkMidiProcessors(others);
    StartEngineAfterLoad(wasRunning);
  }
  // Freed only now, because until the relinks ran, zones and Controllers could still point into
  // these records.
  FreeRecords(old, FreeTable);

  if (!append) DeleteLibraryMenuItems(LibraryMenu::Tables, oldCount);
  std::vector<std::string> names;
  for (int32_t i = 0; i < gTableCount; ++i) {
    names.emplace_back(BoundedField(gTables[i]->name));
    if (!append || i >= oldCount) AppendLibraryMenuItem(LibraryMenu::Tables, names.back());
  }
  gSetupChanged = 1;
  SetLibraryListRows(LibraryKind::Tables, NameRows(names));
  if (problems & kRelinkChangedFlag) ShowAlert(kTableReferenceAlert);
  ++gTableLibraryChanges;
  gEditedTable = 0;
  RedrawDataWindow(DataWindow::TableEditor);
  RedrawDataWindow(DataWindow::TableLibrary);
}
