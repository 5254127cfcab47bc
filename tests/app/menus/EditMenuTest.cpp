// The Edit menu per front window, the Edit commands' routing, Backspace, and the arrows
// stepping the editors through their libraries.
#include <initializer_list>

#include "app/MainEventLoop.h"
#include "app/menus/EditCommands.h"
#include "app/menus/EditMenu.h"
#include "app/menus/MenuBar.h"
#include "app/windows/ListWindowHooks.h"
#include "app/windows/MidiProcessorEditorHooks.h"
#include "app/windows/MidiSnapshotEditorHooks.h"
#include "app/windows/ModulationEditorHooks.h"
#include "app/windows/SampleLibraryHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/samples/SampleEditorState.h"
#include "platform/ui/controls/Menus.h"
#include "platform/ui/events/Events.h"
#include "tests/app/menus/MenuFixture.h"

namespace {

// Items 1..17 as 'e' (enabled), '.' (disabled) and '-' (separator).
std::string EditItems() {
  // The separator test comes first, so a separator shows as '-' whether or not it is enabled.
  std::string s;
  for (int16_t i = 1; i <= 17; ++i) s += GetMenuItemText(kEditMenuId, i) == "-" ? '-' : IsMenuItemEnabled(kEditMenuId, i) ? 'e' : '.';
  return s;
}

TEST_F(MenuTest, EditMenuFollowsTheFrontWindow) {
  struct Case {
    WindowNumber window;
    int32_t undoState;
    bool selection;
    const char* items;  // items 1..17
    const char* undoText;
  };
  // In the first row item 1 is enabled, items 2, 7 and 10 are separators and items 4 to 6 are
  // enabled. The two Sample Editor rows differ only at items 16 and 17, which need a selection.
  // Where item 1 is disabled its text is "Undo" whatever the state, as the Zone Library row shows
  // with state 1.
  const Case cases[] = {
      {kSetupWindow, 0, false, "e-.eee-..-e......", "Undo"},
      {kSetupWindow, 1, false, "e-.eee-..-e......", "Redo"},
      {kZoneEditorWindow, 1, false, "e-.ee.-..-e..e...", "Redo"},
      {kEnvelopeEditorWindow, 0, false, "e-.ee.-..-e......", "Undo"},
      {kMidiProcessorEditorWindow, 1, false, "e-.ee.-..-e......", "Redo"},
      {kMidiSnapshotEditorWindow, 0, false, "e-.eee-..-e......", "Undo"},
      {kZoneLibraryWindow, 1, false, ".-eee.-e.-e......", "Undo"},
      {kSampleLibraryWindow, 0, false, ".-...e-.e-e......", "Undo"},
      {kSampleEditorWindow, 1, false, "e-eeee-.e-eee.e..", "Redo"},
      {kSampleEditorWindow, 0, true, "e-eeee-.e-eee.eee", "Undo"},
      {kStatusWindow, 0, false, ".-....-..-e......", "Undo"},
      {kParameterLibraryWindow, 0, false, ".-....-..-e......", "Undo"},
  };
  // The Midi Processor editor tells its undo state through its hook.
  gMidiProcessorEditorHooks.undoState = [] { return gPlaceholderUndoStates[kMidiProcessorEditorWindow]; };
  for (const Case& c : cases) {
    // The state goes into both undo stores, so a row works whichever one its window reads. Both
    // are set back to 0 at the end of the pass, so that no state carries over into the next row.
    gPlaceholderUndoStates[c.window] = c.undoState;
    gSampleUndo.state = c.undoState;
    gSampleSelection.exists = c.selection ? 1 : 0;
    AdjustEditMenu(c.window);
    EXPECT_EQ(EditItems(), c.items) << c.window;
    EXPECT_EQ(GetMenuItemText(kEditMenuId, 1), c.undoText) << c.window;
    gPlaceholderUndoStates[c.window] = 0;
    gSampleUndo.state = 0;
  }
  // The hooks are global, so they are emptied here to keep this test's lambda out of later tests.
  gMidiProcessorEditorHooks = MidiProcessorEditorHooks{};
}

TEST_F(MenuTest, PresetsAndForeignWindowsLeaveTheEditMenuAlone) {
  // State 1 makes the first item read "Redo", which a window without undo would turn back into
  // "Undo". Any rewrite by the calls below would therefore show in the text as well as in the item
  // states.
  gPlaceholderUndoStates[kSetupWindow] = 1;
  AdjustEditMenu(kSetupWindow);
  const std::string before = EditItems();
  for (WindowNumber n : {kPresetsWindow, kNoWindowNumber, static_cast<WindowNumber>(-1)}) {
    AdjustEditMenu(n);
    EXPECT_EQ(EditItems(), before) << n;
    EXPECT_EQ(GetMenuItemText(kEditMenuId, 1), "Redo") << n;
  }
  EXPECT_TRUE(IsMenuItemEnabled(kEditMenuId, 11));
  // Item 22 lies beyond the 17 items that EditItems covers, so it is checked by itself.
  EXPECT_TRUE(IsMenuItemEnabled(kEditMenuId, 22));
}

TEST_F(MenuTest, EditCommandsRouteByWindowAndCommand) {
  struct Case {
    WindowNumber window;
    const char* calls;  // Undo Cut Copy Paste Clear Duplicate SelectAll, the routines reached
  };
  // The names stand in the order the commands are sent, and a command the window does not handle
  // adds nothing. The Zone Editor row has three names for seven commands: Cut, Clear, Duplicate
  // and Select All reach no routine there. The Pattern Library row has its cut twice, the second
  // time from Clear.
  const Case cases[] = {
      {kSetupWindow, "UndoRedoPreset CopyVoiceLayer PasteVoiceLayer ClearVoiceLayer"},
      {kZoneEditorWindow, "UndoRedoZone CopyZone PasteZone"},
      {kMidiSnapshotEditorWindow, "UndoRedoMidiSnapshot CopyMidiSnapshot PasteMidiSnapshot DeleteMidiSnapshotEvents"},
      {kMidiProcessorEditorWindow, "UndoRedoMidiProcessor CopyMidiProcessor PasteMidiProcessor"},
      {kPatternLibraryWindow, "PatternLibraryCut PatternLibraryCopy PatternLibraryPaste PatternLibraryCut PatternLibraryDuplicate"},
      {kZoneLibraryWindow, "ZoneLibraryCut ZoneLibraryCopy ZoneLibraryPaste ZoneLibraryDuplicate"},
      {kSampleLibraryWindow, "RemoveSampleFiles SelectAllSampleFiles"},
      {kStatusWindow, ""},
      {kPresetsWindow, ""},
      {kMetaControlWindow, ""},
  };
  // The Midi Snapshot editor's commands reach it through its hooks.
  MidiSnapshotEditorHooks snapshots;
  // The hooks only record a name, so routines reached through hooks and those called directly end
  // up in the same list and can be compared as one string.
  snapshots.undoRedo = [] { RecordPlaceholderCall("UndoRedoMidiSnapshot"); };
  snapshots.copy = [] { RecordPlaceholderCall("CopyMidiSnapshot"); };
  snapshots.paste = [] { RecordPlaceholderCall("PasteMidiSnapshot"); };
  snapshots.clear = [] { RecordPlaceholderCall("DeleteMidiSnapshotEvents"); };
  gMidiSnapshotEditorHooks = snapshots;
  gSampleLibraryHooks.clear = [] { RecordPlaceholderCall("RemoveSampleFiles"); };
  gSampleLibraryHooks.selectAll = [] { RecordPlaceholderCall("SelectAllSampleFiles"); };
  // The Pattern Library's reach it through its list window hooks, Clear as a Cut.
  ListWindowHooks& patterns = gListWindowHooks[kPatternLibraryWindow];
  patterns.cut = patterns.clear = [] { RecordPlaceholderCall("PatternLibraryCut"); };
  patterns.copy = [] { RecordPlaceholderCall("PatternLibraryCopy"); };
  patterns.paste = [] { RecordPlaceholderCall("PatternLibraryPaste"); };
  patterns.duplicate = [] { RecordPlaceholderCall("PatternLibraryDuplicate"); };
  MidiProcessorEditorHooks processors;
  processors.undoRedo = [] { RecordPlaceholderCall("UndoRedoMidiProcessor"); };
  processors.copy = [] { RecordPlaceholderCall("CopyMidiProcessor"); };
  processors.paste = [] { RecordPlaceholderCall("PasteMidiProcessor"); };
  gMidiProcessorEditorHooks = processors;
  for (const Case& c : cases) {
    // The commands take no window argument; the front window decides where they go, so it has to
    // be set before they are sent.
    ShowWindowInFront(c.window);
    // Cleared after the window comes to the front, so that calls made by showing it are not
    // counted as the commands'.
    ClearPlaceholderCalls();
    for (void (*command)() : {UndoCommand, CutCommand, CopyCommand, PasteCommand, ClearCommand, DuplicateCommand,
                              SelectAllCommand})
      command();
    EXPECT_EQ(TakeCalls(), c.calls) << c.window;
  }
  gMidiSnapshotEditorHooks = MidiSnapshotEditorHooks{};
  gSampleLibraryHooks = SampleLibraryHooks{};
  // This is a reference into the global hook table, so the assignment empties the Pattern
  // Library's entry there.
  patterns = ListWindowHooks{};
  gMidiProcessorEditorHooks = MidiProcessorEditorHooks{};
}

TEST_F(MenuTest, BackspaceClearsAndCommandBackspaceActsOnlyInTheSampleEditor) {
  // Option makes no difference in the Sample Editor. The Setup window clears on a plain Backspace
  // but ignores it with Command, and the Zone Editor, which has no clear routine among its
  // commands, records nothing.
  const struct {
    WindowNumber window;
    uint16_t modifiers;
    const char* calls;
  } cases[] = {
      {kSampleEditorWindow, 0, "SilenceSelection"},
      {kSampleEditorWindow, kOptionKey, "SilenceSelection"},
      {kSetupWindow, 0, "ClearVoiceLayer"},
      {kSetupWindow, kCommandKey, ""},  // Command-Backspace acts only in the Sample Editor
      {kZoneEditorWindow, 0, ""},
  };
  for (const auto& c : cases) {
    ShowWindowInFront(c.window);
    ClearPlaceholderCalls();
    HandleKeyDown(EventRecord{kKeyDown, 8, 0, {}, c.modifiers});
    EXPECT_EQ(TakeCalls(), c.calls) << c.window << " " << c.modifiers;
  }
}

TEST_F(MenuTest, ArrowsStepTheEditorsAndStopAtTheEnds) {
  const int32_t envelopes = gEnvelopeCount;
  ShowWindowInFront(kEnvelopeEditorWindow);
  // Static, so that the hook's lambda can count redraws without capturing anything.
  static int draws = 0;
  const ModulationEditorHooks saved = gEnvelopeEditorHooks;
  gEnvelopeEditorHooks.draw = [] { ++draws; };
  struct Case {
    int32_t count;
    int32_t start;
    bool next;
    int32_t after;
    int draws;  // the editor's redraws through its hook
  };
  // A step that would leave the library changes neither the index nor the screen: at 2 of 3, next
  // stays at 2 with no redraw. An index already outside, such as 7 or -1, is left as it is and not
  // pulled into range, even when the step points back towards the valid items.
  const Case cases[] = {
      {3, 0, true, 1, 1},
      {3, 1, false, 0, 1},
      {3, 2, true, 2, 0},   // the last one
      {3, 0, false, 0, 0},  // the first one
      {0, 0, true, 0, 0},   // an empty library
      {3, 7, false, 7, 0},  // an index outside the library
      {3, -1, true, -1, 0},
  };
  for (const Case& c : cases) {
    // Only the count and the index are set, so the cases do not depend on how many envelopes the
    // library really holds.
    gEnvelopeCount = c.count;
    gEditedEnvelope = c.start;
    // Reset for each case, because the expected number is that of a single command.
    draws = 0;
    if (c.next) NextItemCommand();
    else PreviousItemCommand();
    EXPECT_EQ(gEditedEnvelope, c.after) << c.count << " " << c.start;
    EXPECT_EQ(draws, c.draws) << c.count << " " << c.start;
  }
  // The saved hooks and count go back before the other editors are tried, as they are globals
  // shared with later tests.
  gEnvelopeEditorHooks = saved;
  gEnvelopeCount = envelopes;
  gEditedEnvelope = 0;

  // With the Setup window in front the same kind of key scrolls the keyboard instead of stepping
  // through a library. The expected string also fixes the order: code 29 scrolls up, then code 28
  // scrolls down.
  ShowWindowInFront(kSetupWindow);
  ClearPlaceholderCalls();
  HandleKeyDown(EventRecord{kKeyDown, 29, 0, {}, 0});
  HandleKeyDown(EventRecord{kKeyDown, 28, 0, {}, 0});
  EXPECT_EQ(TakeCalls(), "ScrollKeyboardUp ScrollKeyboardDown");

  const int32_t zones = gZoneCount;
  ShowWindowInFront(kZoneEditorWindow);
  // Starting on the last zone, with index count - 1, the next command has nowhere to go and must
  // leave the index alone, as it did for envelopes.
  gZoneToEdit = zones - 1;
  NextItemCommand();
  EXPECT_EQ(gZoneToEdit.load(), zones - 1);
}

}  // namespace
