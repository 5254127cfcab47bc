// InstallLibraryWindowsCode.
#include "ui/libraries/LibraryWindowsCode.h"

#include "app/windows/ListWindowHooks.h"
#include "app/windows/WindowCodeSeam.h"
#include "app/windows/ZoneLibraryHooks.h"
#include "data/libraries/Libraries.h"
#include "ui/libraries/ControllerLibrary.h"
#include "ui/libraries/EnvelopeLibrary.h"
#include "ui/libraries/ParameterLibrary.h"
#include "ui/libraries/PatternLibrary.h"
#include "ui/libraries/SampleLibraryCode.h"
#include "ui/libraries/TableLibrary.h"
#include "ui/libraries/MidiSnapshotLibrary.h"
#include "ui/libraries/MidiProcessorLibrary.h"
#include "ui/midi/MidiProcessorEditorDrawing.h"
#include "ui/midi/MidiProcessorUndo.h"
#include "ui/midi/MidiSnapshotEventList.h"
#include "ui/midi/MidiSnapshotUndo.h"
#include "ui/libraries/ZoneLibrary.h"
#include "ui/libraries/ZoneSearch.h"

namespace {

// A library load hands over rows it made itself; the window makes them again from the library
// so that every row carries its bullet as the in-use test gives it now.
template <const ListWindowKind& Kind>
void RebuildRows(std::span<const std::string>) {
  // The handed-over rows are ignored. The rebuild also selects row 0, whatever was selected
  // before.
  RebuildListWindowRows(Kind);
}

template <const ListWindowKind& Kind>
void RedrawTitle() {
  // The kind is a template argument, so each library gets a function of its own that needs no
  // state and fits the hook's signature.
  RedrawListWindowTitle(Kind);
}

// The snapshots were replaced (a Setup or library read, the empty snapshot of a new Setup):
// the rows, and the editor on its snapshot with nothing to undo.
void SetMidiSnapshotRows(std::span<const std::string>) {
  // Rows come first, then the undo state is dropped, so an undo cannot bring back an event list
  // from the replaced snapshots.
  RebuildListWindowRows(kMidiSnapshotLibrary);
  DropMidiSnapshotUndo();
  RebuildMidiSnapshotList();
}

// The processors were replaced (a Setup read, the Preset Changer of a new Setup, the Program
// Changer added): the rows, and the editor on a processor that exists with nothing to undo.
void SetMidiProcessorRows(std::span<const std::string>) {
  RebuildListWindowRows(kMidiProcessorLibrary);
  ResetMidiProcessorEditorImages();
  // The edited index may point past the end of the new processors: with index 4 and 3 processors
  // left it becomes 0. This has to precede ShowMidiProcessorInEditor, which shows the edited
  // processor.
  if (gEditedMidiProcessor >= gMidiProcessorCount) gEditedMidiProcessor = 0;
  ShowMidiProcessorInEditor();
}

}  // namespace

// Each library is wired in up to three steps: the window's layout and draw functions, its pane
// handlers under their names, and its entry in gListWindowHooks, indexed by window number. A new
// library window needs the same steps here.
void InstallLibraryWindowsCode() {
  SetWindowContents(kZoneLibraryWindow, LayoutZoneLibrary, DrawZoneLibrary);
  // Handlers are registered by string, so a misspelt name still compiles. The lambda adapts the
  // entry point by dropping the pane number that a handler receives.
  SetPaneHandler("ZoneLibraryNew", [](int16_t) { ZoneLibraryNew(); });
  SetPaneHandler("ZoneLibraryClick", [](int16_t) { ZoneLibraryClick(); });
  // The braces assign the whole entry in member order: list creation, rows, title, then Cut, Copy,
  // Paste and Duplicate. Swapping two of the Edit functions would still compile if their types
  // agree.
  gListWindowHooks[kZoneLibraryWindow] = {CreateZoneLibraryList, RebuildRows<kZoneLibrary>, RedrawTitle<kZoneLibrary>,
                                          ZoneLibraryCut, ZoneLibraryCopy, ZoneLibraryPaste, ZoneLibraryDuplicate};
  // Besides the common hooks, the zone library supplies its two searches through the Presets, in
  // the order find, then find next.
  gZoneLibraryHooks = {FindZoneInPresets, FindNextZoneInPresets};
  SetWindowContents(kControllerLibraryWindow, LayoutControllerLibrary, DrawControllerLibrary);
  // ControllerLibraryNew returns the new index for callers such as pop-ups; the button has no use
  // for it, so the lambda discards it.
  SetPaneHandler("ControllerLibraryNew", [](int16_t) { ControllerLibraryNew(); });
  SetPaneHandler("ControllerLibraryClick", [](int16_t) { ControllerLibraryClick(); });
  gListWindowHooks[kControllerLibraryWindow] = {CreateControllerLibraryList, RebuildRows<kControllerLibrary>,
                                                RedrawTitle<kControllerLibrary>, ControllerLibraryCut,
                                                ControllerLibraryCopy, ControllerLibraryPaste,
                                                ControllerLibraryDuplicate};
  SetWindowContents(kEnvelopeLibraryWindow, LayoutEnvelopeLibrary, DrawEnvelopeLibrary);
  SetPaneHandler("EnvelopeLibraryNew", [](int16_t) { EnvelopeLibraryNew(); });
  SetPaneHandler("EnvelopeLibraryClick", [](int16_t) { EnvelopeLibraryClick(); });
  // These Edit functions pass kEnvelopeLibrary to the shared list window operations, so the rules
  // particular to envelopes come from that kind and not from this table.
  gListWindowHooks[kEnvelopeLibraryWindow] = {CreateEnvelopeLibraryList, RebuildRows<kEnvelopeLibrary>,
                                              RedrawTitle<kEnvelopeLibrary>, EnvelopeLibraryCut,
                                              EnvelopeLibraryCopy, EnvelopeLibraryPaste, EnvelopeLibraryDuplicate};
  SetWindowContents(kTableLibraryWindow, LayoutTableLibrary, DrawTableLibrary);
  SetPaneHandler("TableLibraryNew", [](int16_t) { TableLibraryNew(); });
  SetPaneHandler("TableLibraryClick", [](int16_t) { TableLibraryClick(); });
  gListWindowHooks[kTableLibraryWindow] = {CreateTableLibraryList, RebuildRows<kTableLibrary>,
                                           RedrawTitle<kTableLibrary>, TableLibraryCut, TableLibraryCopy,
                                           TableLibraryPaste, TableLibraryDuplicate};
  SetWindowContents(kPatternLibraryWindow, LayoutPatternLibrary, DrawPatternLibrary);
  SetPaneHandler("PatternLibraryNew", [](int16_t) { PatternLibraryNew(); });
  SetPaneHandler("PatternLibraryClick", [](int16_t) { PatternLibraryClick(); });
  // This entry has an eighth value, PatternLibraryCut a second time, which the other libraries'
  // entries leave out. It must stay last, as the values are matched by position.
  gListWindowHooks[kPatternLibraryWindow] = {CreatePatternLibraryList, RebuildRows<kPatternLibrary>,
                                             RedrawTitle<kPatternLibrary>, PatternLibraryCut, PatternLibraryCopy,
                                             PatternLibraryPaste, PatternLibraryDuplicate, PatternLibraryCut};
  SetWindowContents(kParameterLibraryWindow, LayoutParameterLibrary, DrawParameterLibrary);
  SetPaneHandler("ParameterLibraryClick", [](int16_t) { ParameterLibraryClick(); });
  // Only the list creation is set, by member name, so the entry's other hooks keep the values they
  // had. No New handler is registered for this window either.
  gListWindowHooks[kParameterLibraryWindow].createList = CreateParameterLibraryList;
  SetWindowContents(kMidiSnapshotLibraryWindow, LayoutMidiSnapshotLibrary, DrawMidiSnapshotLibrary);
  SetPaneHandler("MidiSnapshotLibraryNew", [](int16_t) { MidiSnapshotLibraryNew(); });
  SetPaneHandler("MidiSnapshotLibraryClick", [](int16_t) { MidiSnapshotLibraryClick(); });
  // Uses SetMidiSnapshotRows and not the plain RebuildRows, because replacing the snapshots must
  // also refresh the event list and drop its undo.
  gListWindowHooks[kMidiSnapshotLibraryWindow] = {CreateMidiSnapshotLibraryList, SetMidiSnapshotRows,
                                                  RedrawTitle<kMidiSnapshotLibrary>, MidiSnapshotLibraryCut,
                                                  MidiSnapshotLibraryCopy, MidiSnapshotLibraryPaste,
                                                  MidiSnapshotLibraryDuplicate};
  // The sample library's window is wired in by a function of its own.
  InstallSampleLibraryCode();
  SetWindowContents(kMidiProcessorLibraryWindow, LayoutMidiProcessorLibrary, DrawMidiProcessorLibrary);
  SetPaneHandler("MidiProcessorLibraryNew", [](int16_t) { MidiProcessorLibraryNew(); });
  SetPaneHandler("MidiProcessorLibraryClick", [](int16_t) { MidiProcessorLibraryClick(); });
  // As with the snapshots, the rows hook is a special one, so that the processor editor follows
  // when the processors are replaced.
  gListWindowHooks[kMidiProcessorLibraryWindow] = {CreateMidiProcessorLibraryList, SetMidiProcessorRows,
                                                   RedrawTitle<kMidiProcessorLibrary>, MidiProcessorLibraryCut,
                                                   MidiProcessorLibraryCopy, MidiProcessorLibraryPaste,
                                                   MidiProcessorLibraryDuplicate};
}
