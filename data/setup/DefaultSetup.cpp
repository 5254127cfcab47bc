// BuildDefaultSetup and NewSetup.
#include "data/setup/DefaultSetup.h"

#include <cstdio>
#include <string>
#include <vector>

#include "data/setup/PresetRows.h"
#include "data/libraries/ClearLibraries.h"
#include "data/records/ControllerDefaults.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/hooks/EngineAccess.h"
#include "data/records/EnvelopeRecord.h"
#include "data/setup/EnvironmentList.h"
#include "data/libraries/Libraries.h"
#include "data/libraries/LibraryKinds.h"
#include "data/libraries/LibraryReferences.h"
#include "data/codecs/MacRoman.h"
#include "data/records/MidiProcessorDefaults.h"
#include "data/records/MidiProcessorRecord.h"
#include "data/records/MidiSnapshotDefaults.h"
#include "data/records/PatternDefaults.h"
#include "data/records/PatternRecord.h"
#include "data/records/PresetDefaults.h"
#include "data/samples/SampleBufferFlags.h"
#include "data/setup/SaveQuestion.h"
#include "data/setup/SetupChanged.h"
#include "data/setup/SetupSession.h"
#include "data/records/TableDefaults.h"
#include "data/records/TableRecord.h"
#include "data/records/ZoneDefaults.h"
#include "data/records/ZoneRecord.h"

namespace {

// Builds the Setup that exists without any file, and puts it in place of the current one on
// request. NewSetup asks about saving, silences and stops the engine, empties the libraries and
// then calls BuildDefaultSetup. That creates the library records first, then the Preset, the lists
// and titles, and starts the engine last. Without memory for the Preset it clears gRunState and
// returns before the engine starts.
constexpr int kFatalMemoryAlert = 10;

std::string Row(const char* format, std::string_view name) {
  // A row holds at most 63 characters; snprintf cuts a longer one and still terminates it.
  char row[64];
  std::snprintf(row, sizeof row, format, std::string(name).c_str());
  return row;
}

void WriteDefaultRows() {
  // Envelope and Table rows are written without a count check, so slot 0 of both libraries must be
  // filled by now. Patterns, Zones and Midi Processors may be empty and are tested first.
  const std::vector<std::string> envelopes{Row("  %s", BoundedField(gEnvelopes[0]->name))};
  SetLibraryListRows(LibraryKind::Envelopes, envelopes);
  if (gPatternCount > 0) {
    const std::vector<std::string> patterns{Row("  %s", BoundedField(gPatterns[0]->name))};
    SetLibraryListRows(LibraryKind::Patterns, patterns);
  }
  if (gZoneCount > 0) {
    const std::vector<std::string> zones{Row("  p %s", BoundedField(gZones[0]->name))};
    SetLibraryListRows(LibraryKind::Zones, zones);
  }
  const std::vector<std::string> tables{Row("  %s", BoundedField(gTables[0]->name))};
  SetLibraryListRows(LibraryKind::Tables, tables);
  if (gMidiProcessorCount > 0) {
    // Byte A5 is the bullet in Mac Roman.
    const std::vector<std::string> processors{
        Row("\xa5 %s", BoundedField(gMidiProcessors[0]->name))};
    SetLibraryListRows(LibraryKind::MidiProcessors, processors);
  }
  std::vector<std::string> presets;
  for (int slot = 0; slot < kMaxPresets; ++slot) presets.push_back(PresetRow(gPresets[slot], slot));
  SetPresetRows(presets, 0);
}

void NameUntitledLibraries() {
  for (const LibraryKindInfo& kind : gLibraryKinds) {
    LibraryReferenceSlot& slot = gLibraryReferences.slots[kind.referenceSlot];
    // Each library gets its untitled name and loses its alias, so no reference to the previous
    // Setup's file stays behind.
    slot.reply.file.name = kind.untitled;
    slot.alias.clear();
    slot.noFile = true;
    slot.readPartly = false;
  }
  gSetupFileReply.file.name = "Untitled Setup";
  SetSetupWindowTitle(gSetupFileReply.file.name);
}

}  // namespace

void BuildDefaultSetup() {
  CreateDefaultZone();
  InitEngineEnvelopeLibrary();
  CreateDefaultPattern();
  CreateRandomsTable();
  InitControllerLibrary();
  CreatePresetChanger();
  CreateEmptySnapshot();
  RebuildSnapSetMenuItems();
  gEnvironments.count = 1;
  gEnvironments.current = 0;
  BuildEnvironmentMenu();
  PresetRecord* preset = AllocateNewPreset("Init Preset", 0);
  if (!preset) {
    ShowAlert(kFatalMemoryAlert);
    gRunState = 0;
    return;
  }
  gPresets[0] = preset;
  // Editing works on this copy, so the copy is made before its address is published below.
  gCurrentPreset = *preset;
  gCurrentPresetNumber = 0;
  gEditedPresetNumber = 0;
  gEditedPreset.store(&gCurrentPreset, std::memory_order_release);
  WriteDefaultRows();
  NameUntitledLibraries();
  RefreshSetupRegions();
  if (gZoneCount > 0) ShowZonePanel(gZones[0]->play.type);
  RedrawAllWindows();
  StartEngine();
  SetAudioStoppedFlag(0);
  gSetupHasCurrentFile = 0;
}

void NewSetup() {
  if (!OfferToSaveSetup("New Setup", StoreOnSave::AskFirst)) return;
  // The question has been answered, so the change marks are dropped before the old data goes.
  gSetupChanged = 0;
  gPresetModified = 0;
  gSampleBufferModified.store(0, std::memory_order_release);
  // Voices are released and the engine stopped before the libraries are cleared, because playing
  // voices may still use their records.
  SetAudioStoppedFlag(1);
  ReleaseActiveVoices();
  StopEngine();
  ClearAllLibraries();
  BuildDefaultSetup();
}
