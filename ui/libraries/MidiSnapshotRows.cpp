// The Midi Snapshot Library's rows and menu items of one snapshot.
#include "ui/libraries/MidiSnapshotRows.h"

#include "app/menus/PopupMenus.h"
#include "data/codecs/MacRoman.h"
#include "data/libraries/SnapSetUse.h"
#include "data/records/MidiSnapshotDefaults.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/drawing/Ports.h"
#include "ui/libraries/MidiSnapshotLibrary.h"
#include "ui/midi/MetaControl.h"
#include "ui/midi/MidiSnapshotEventList.h"

namespace {

// Refreshes the places outside the editor that show a snapshot's name or use. A rename goes
// through the row routine, which looks up the use and hands it to ShowMidiSnapshotUse, then on to
// the menu and corner names.
constexpr int16_t kFirstSnapshotItem = 4;

}  // namespace

void ShowMidiSnapshotLibraryRow(int32_t index) { ShowMidiSnapshotUse(index, IsMidiSnapshotInSnapSet(index)); }

void ShowMidiSnapshotUse(int32_t index, bool used) {
  SetListWindowRow(kMidiSnapshotLibrary, index, used);
  // The row's text changes even while the window is closed; only the redraw depends on it being
  // open.
  const WindowSlot& library = gWindows[kMidiSnapshotLibraryWindow];
  if (library.open != 0) InvalWindow(library.window);
}

void ShowRenamedMidiSnapshot() {
  const MidiSnapshotRecord* snapshot = CurrentMidiSnapshotRecord();
  if (snapshot == nullptr) return;
  ShowMidiSnapshotLibraryRow(gCurrentMidiSnapshot);
  // Snapshot 0 is item 4, snapshot 2 item 6.
  SetMenuItemText(kMidiSnapshotMenuId, static_cast<int16_t>(gCurrentMidiSnapshot + kFirstSnapshotItem),
                  BoundedField(snapshot->name));
  ShowSnapSetCornerNames();
}
