// BuildDefaultSetup and NewSetup.
#include "data/DefaultSetup.h"

#include <cstdio>
#include <string>
#include <vector>

#include "data/ClearLibraries.h"
#include "data/ControllerDefaults.h"
#include "data/DataUiHooks.h"
#include "data/EditorSelection.h"
#include "data/EngineAccess.h"
#include "data/EnvelopeRecord.h"
#include "data/EnvironmentList.h"
#include "data/Libraries.h"
#include "data/LibraryKinds.h"
#include "data/LibraryReferences.h"
#include "data/MacRoman.h"
#include "data/MidiProcessorDefaults.h"
#include "data/MidiProcessorRecord.h"
#include "data/MidiSnapshotDefaults.h"
#include "data/PatternDefaults.h"
#include "data/PatternRecord.h"
#include "data/PresetDefaults.h"
#include "data/SampleBufferFlags.h"
#include "data/SaveQuestion.h"
#include "data/SetupChanged.h"
#include "data/SetupSession.h"
#include "data/TableDefaults.h"
#include "data/TableRecord.h"
#include "data/ZoneDefaults.h"
#include "data/ZoneRecord.h"

namespace {

// Builds the Setup a user starts from, and replaces the open Setup with it on request.
// BuildDefaultSetup fills the libraries with their first items, copies the first Preset into the
// working copy, writes the list rows, names the files as untitled and starts the engine last, when
// the data it plays exists. NewSetup first offers to save, then stops the engine, clears the
// libraries and calls BuildDefaultSetup, which expects them empty.
constexpr int kFatalMemoryAlert = 10;

// The view is copied into a string because %s needs a terminating NUL. A row longer than 63
// characters is cut to fit the buffer.
std::string Row(const char* format, std::string_view name) {
  char row[64];
  std::snprintf(row, sizeof row, format, std::string(name).c_str());
  return row;
}

// Reads slot 0 of the libraries, so it must run after they are filled. Patterns, Zones and MIDI
// Processors may be empty and are checked by count; for Tables, CreateRandomsTable leaves an entry
// even when memory runs out.
void WriteDefaultRows() {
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
    const std::vector<std::string> processors{
        Row("\xa5 %s", BoundedField(gMidiProcessors[0]->name))};
    SetLibraryListRows(LibraryKind::MidiProcessors, processors);
  }
  std::vector<std::string> presets;
  char row[80];
  std::snprintf(row, sizeof row, "  1  %-16s  %-16s  -  ErBp",
                std::string(BoundedField(gPresets[0]->name)).c_str(),
                std::string(BoundedField(gPresets[0]->sampleFileName)).c_str());
  presets.push_back(row);
  // The other slots show a 1-based number, so slot 1 prints as "  2".
  for (int slot = 1; slot < kMaxPresets; ++slot) {
    std::snprintf(row, sizeof row, "%3d     empty preset        -         ---           ErBp",
                  slot + 1);
    presets.push_back(row);
  }
  SetPresetRows(presets, 0);
}

void NameUntitledLibraries() {
  for (const LibraryKindInfo& kind : gLibraryKinds) {
    LibraryReferenceSlot& slot = gLibraryReferences.slots[kind.referenceSlot];
    slot.reply.file.name = kind.untitled;
    slot.alias.clear();
    slot.noFile = true;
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
  gEnvironments.count = 1;
  gEnvironments.current = 0;
  BuildEnvironmentMenu();
  PresetRecord* preset = AllocateNewPreset("Init Preset", 0);
  if (!preset) {
    // Without a Preset there is nothing to show or play: clearing gRunState and returning here
    // leaves the rows unwritten and the engine stopped.
    ShowAlert(kFatalMemoryAlert);
    gRunState = 0;
    return;
  }
  gPresets[0] = preset;
  // A member-wise copy, so its activity pointer is the one owned by slot 0; ClearAllLibraries
  // nulls it when that Preset is freed.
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
  // When the offer returns false, nothing has been touched and the open Setup stays as it was.
  if (!OfferToSaveSetup("New Setup", StoreOnSave::AskFirst)) return;
  gSetupChanged = 0;
  gPresetModified = 0;
  gSampleBufferModified.store(0, std::memory_order_release);
  SetAudioStoppedFlag(1);
  ReleaseActiveVoices();
  // Must come before ClearAllLibraries, which frees records the engine could still be reading.
  StopEngine();
  ClearAllLibraries();
  BuildDefaultSetup();
}
