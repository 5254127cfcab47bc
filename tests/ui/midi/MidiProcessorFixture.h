// The Midi Processor windows' tests' fixture: the list windows' fixture with the data side's
// rows reaching the windows, the list made as start-up makes it, the two built-in processors
// ("Preset Changer", "Program Changer") with their rows, the Randoms Table as Table 1, and the
// editor on processor 0 with nothing to undo.
#pragma once

#include <string>
#include <vector>

#include "app/windows/ListWindowHooks.h"
#include "data/records/MidiProcessorDefaults.h"
#include "data/records/TableDefaults.h"
#include "tests/ui/libraries/ListWindowFixture.h"
#include "ui/libraries/MidiProcessorLibrary.h"
#include "ui/midi/MidiProcessorEditorDrawing.h"
#include "ui/midi/MidiProcessorEditorPanes.h"
#include "ui/midi/MidiProcessorUndo.h"

class MidiProcessorTest : public ListWindowTest {
 protected:
  void SetUp() override {
    ListWindowTest::SetUp();
    DataUiHooks hooks;
    FillMenuHooks(hooks);
    FillListWindowHooks(hooks);
    SetDataUiHooks(hooks);
    CreateRandomsTable();
    CreateMidiProcessorLibraryList();
    CreatePresetChanger();
    AddProgramChanger();
    gEditedMidiProcessor = 0;
    gSelectedMidiProcessor = 0;
    ResetMidiProcessorEditorImages();
  }

  static MidiProcessorRecord& Processor(int32_t index) { return *gMidiProcessors[index]; }
  static void Select(int32_t row) { SelectListWindowRow(kMidiProcessorLibrary, row); }
};
