// The list windows' hooks and the data side's rows and titles passed on to them by kind.
#include "app/windows/ListWindowHooks.h"

// Routes rows and title redraws from the data side to the list window of the given library kind.
// FillListWindowHooks plugs the two forwarding functions into DataUiHooks; they look up the
// window's entry in gListWindowHooks at each call, so an entry may be set later.
ListWindowHooks gListWindowHooks[kWindowCount];

namespace {

WindowNumber WindowOfKind(LibraryKind kind) {
  switch (kind) {
    case LibraryKind::Zones: return kZoneLibraryWindow;
    case LibraryKind::Envelopes: return kEnvelopeLibraryWindow;
    case LibraryKind::Patterns: return kPatternLibraryWindow;
    case LibraryKind::Tables: return kTableLibraryWindow;
    case LibraryKind::SampleFiles: return kSampleLibraryWindow;
    case LibraryKind::MidiSnapshots: return kMidiSnapshotLibraryWindow;
    case LibraryKind::Controllers: return kControllerLibraryWindow;
    case LibraryKind::MidiProcessors: return kMidiProcessorLibraryWindow;
  }
  // Reached only by a value outside the listed kinds.
  return kNoWindowNumber;
}

// Null means the kind has no registry window; the members of a returned entry may still be null.
const ListWindowHooks* HooksOf(LibraryKind kind) {
  const WindowNumber n = WindowOfKind(kind);
  return IsRegistryWindow(n) ? &gListWindowHooks[n] : nullptr;
}

// Rows for a window without a hook are dropped silently.
void SetRows(LibraryKind kind, std::span<const std::string> rows) {
  const ListWindowHooks* hooks = HooksOf(kind);
  if (hooks != nullptr && hooks->setRows != nullptr) hooks->setRows(rows);
}

void RedrawTitle(LibraryKind kind) {
  const ListWindowHooks* hooks = HooksOf(kind);
  if (hooks != nullptr && hooks->redrawTitle != nullptr) hooks->redrawTitle();
}

}  // namespace

bool CreateLibraryList(WindowNumber n) {
  if (!IsRegistryWindow(n) || gListWindowHooks[n].createList == nullptr) return false;
  gListWindowHooks[n].createList();
  return true;
}

void FillListWindowHooks(DataUiHooks& hooks) {
  hooks.setListRows = SetRows;
  hooks.redrawLibraryFileName = RedrawTitle;
}
