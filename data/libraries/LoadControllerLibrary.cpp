// Loading a Controller library file: append or replace, the Controllers relinked, and after a
// replace every Preset's controller routing cleared.
#include <algorithm>
#include <string>
#include <vector>

#include "data/records/ControllerNames.h"
#include "data/records/ControllerRecord.h"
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
#include "data/libraries/RelinkReferences.h"
#include "data/setup/SetupChanged.h"

namespace {
// Brings the Controllers of a file into the running program. All records are read and the file is
// closed before the shared array changes, so a read error leaves at worst a shorter list of whole
// records. An append relinks under the engine lock, while a replace stops the engine around the
// exchange. Menus, names and windows are rebuilt afterwards from the new array.
constexpr int kControllerReferenceAlert = 59;

void FreeController(ControllerRecord* controller) { FreeMemory(controller); }
}  // namespace

void LoadControllerLibraryFile() {
  const LibraryKindInfo& kind = KindInfo(LibraryKind::Controllers);
  LibraryFileIn in;
  if (!OpenLibraryForLoad(kind, in)) return;
  const bool append = AskAppendOrReplace(kind.question);
  int32_t n = 0;
  int err = ReadLibraryCount(in, n);
  std::vector<ControllerRecord*> read, old;
  if (err == 0) {
    // An append takes only what fits: with three places left, a file of ten gives its first three.
    n = std::min(n, append ? kMaxControllers - gControllerCount : kMaxControllers);
    err = ReadRecords(in, n, ReadControllerRecord, read);
  }
  // True once the count was read, even if a record failed later; this relies on n staying 0 when
  // the count fails. A file with a count of 0 therefore still empties the library on a replace.
  const bool countRead = err == 0 || n > 0 || !read.empty();
  CloseLibraryFile(in);
  ShowRecordReadError(err);
  if (append && read.empty()) return;
  if (!countRead) return;

  const int32_t oldCount = gControllerCount;
  uint32_t problems = 0;
  if (append) {
    CommitAppend(gControllers, gControllerCount, read, old);
    LockEngine();
    RelinkControllers(problems);
    UnlockEngine();
  } else {
    const bool wasRunning = StopEngineForLoad();
    CommitReplace(gControllers, gControllerCount, kMaxControllers, read, old);
    ++gControllerLibraryChanges;
    RelinkControllers(problems);
    ClearPresetControllerAssignments();
    StartEngineAfterLoad(wasRunning);
  }
  // Freed only after the relinking, when the new records have taken their place.
  FreeRecords(old, FreeController);

  if (!append) DeleteLibraryMenuItems(LibraryMenu::Controllers, oldCount);
  std::vector<std::string> names;
  for (int32_t i = 0; i < gControllerCount; ++i) {
    names.emplace_back(BoundedField(gControllers[i]->name));
    // The names are kept one place up: Controller 0 goes to entry 1.
    SetField(gControllerNames[i + 1], names.back());
    if (!append || i >= oldCount) AppendLibraryMenuItem(LibraryMenu::Controllers, names.back());
  }
  gSetupChanged = 1;
  SetLibraryListRows(LibraryKind::Controllers, NameRows(names));
  if (problems & kRelinkChangedFlag) ShowAlert(kControllerReferenceAlert);
  gEditedController = 0;
  RedrawDataWindow(DataWindow::SetupWindow);
  RedrawDataWindow(DataWindow::ControllerEditor);
  RedrawDataWindow(DataWindow::ControllerLibrary);
}
