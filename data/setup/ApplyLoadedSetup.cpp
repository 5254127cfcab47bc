// ApplyLoadedSetup.
#include "data/setup/ApplyLoadedSetup.h"

#include <cstdio>
#include <string>
#include <vector>

#include "data/records/ControllerRecord.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/EditorSelection.h"
#include "data/hooks/EngineAccess.h"
#include "data/records/EnvelopeRecord.h"
#include "data/setup/EnvironmentList.h"
#include "data/libraries/Libraries.h"
#include "data/samples/LocateMissingSampleFile.h"
#include "data/codecs/MacRoman.h"
#include "data/records/MidiProcessorDefaults.h"
#include "data/records/MidiProcessorRecord.h"
#include "data/records/MidiSnapshotDefaults.h"
#include "data/records/PatternRecord.h"
#include "data/setup/PreferenceSettings.h"
#include "data/setup/Preferences.h"
#include "data/records/PresetDefaults.h"
#include "data/setup/PresetRows.h"
#include "data/setup/PresetStore.h"
#include "data/libraries/RelinkReferences.h"
#include "data/samples/RelinkSampleFiles.h"
#include "data/samples/SampleEditorViewMemory.h"
#include "data/records/SampleFileRecord.h"
#include "data/setup/SetupChanged.h"
#include "data/setup/SetupFileImage.h"
#include "data/setup/SetupLoadProblems.h"
#include "data/setup/SetupSession.h"
#include "data/records/TableRecord.h"
#include "data/records/ZoneRecord.h"
#include "data/records/ZoneReset.h"
#include "data/libraries/ZoneSanitize.h"

namespace {

// Brings the records a Setup load has left in memory into a state the editors and the engine can
// use. ApplyLoadedSetup drives the steps in a fixed order: preferences and audio memory first,
// then relinking, then the checks of Zones, Presets and Snap Sets, and last the lists, the current
// Preset and the engine start. The checks index the libraries by count, so relinking has to come
// before them. Most steps mend values in place and add a bit to one shared problems word, which is
// reported after the last check.
constexpr const char* kNoFileName = "      ---       ";

template <typename Record>
void NameRows(LibraryKind kind, Record* const* slots, int32_t count) {
  // Row order is slot order, and a count of 0 hands over an empty list. Each slot below the count
  // must hold a record.
  std::vector<std::string> rows;
  for (int32_t i = 0; i < count; ++i) rows.push_back("  " + std::string(BoundedField(slots[i]->name)));
  SetLibraryListRows(kind, rows);
}

void CheckZones(uint32_t& problems) {
  // The flags are gathered apart from the caller's word, so that only the bits named below reach
  // it. The buffer-changed flag is reported under the length problem instead.
  uint32_t flags = 0;
  SanitizeZones(flags);
  problems |= flags & (kProblemEnvelope | kProblemPattern | kProblemTable | kProblemSampleClamped |
                       kProblemNoSampleFile);
  if (flags & kZoneBufferChanged) problems |= kProblemLength;
  std::vector<std::string> rows;
  for (int32_t z = 0; z < gZoneCount; ++z) {
    ZoneRecord& zone = *gZones[z];
    // In a Setup of this version the stored link is replaced by the Zone's own index.
    if (gSetupVersion == kSetupVersion100402) zone.play.linkedZone = zone.index;
    char row[32];
    // Short names are padded to 15 characters: "Kick" gets 11 spaces. Longer ones are cut only by
    // the 32-byte row.
    std::snprintf(row, sizeof row, "%-15s", std::string(BoundedField(zone.name)).c_str());
    rows.push_back(row);
  }
  SetLibraryListRows(LibraryKind::Zones, rows);
}

// The bounds a Preset's numbers must keep whatever the file held.
void CheckPresetNumbers(PresetRecord& preset) {
  for (int layer = 0; layer < kVoiceLayerCount; ++layer) {
    for (int d = 0; d < kRoutingDestinationCount; ++d) {
      int16_t& controller = preset.parameterController[layer][d];
      // Controller numbers are 1-based and 0 means none, so a number equal to the count is still
      // valid.
      if (controller < 0 || controller > gControllerCount) {
        if (controller > 0) {
          // With 3 Controllers, a stored 5 stands for source kFirstControllerSource + 4. The bit
          // of destination d is cleared there, so that no routing from the missing Controller
          // remains. The bound keeps the index inside the routing row.
          const int32_t source = kFirstControllerSource + controller - 1;
          if (source < kRoutingSourceCount) preset.routing[layer][source] &= ~(1 << d);
        }
        controller = 0;
      }
    }
    // A range key may not lie above its own key: key 60 with a stored 72 gets 60.
    for (int key = 0; key < kKeyCount; ++key)
      if (preset.rangeKey[layer][key] > key) preset.rangeKey[layer][key] = static_cast<uint8_t>(key);
  }
  if (preset.environment < 0 || preset.environment >= gEnvironments.count) preset.environment = 0;
  if (preset.sampleFileMode < 0 || preset.sampleFileMode > 4) preset.sampleFileMode = 0;
  for (int k = 0; k < kMouseSliderCount; ++k) {
    // A stored 0 counts as a slider never set, which then takes its rest position and a new
    // source.
    if (preset.mouseSliderValue[k] != 0) continue;
    preset.mouseSliderValue[k] = gMouseSliderRestPosition[k];
    preset.mouseSliderSource[k] = NewMouseSliderSource(k);
    preset.mouseSliderKey[k] = 0;
  }
  // The flag is only raised here: one key with a Zone marks the layer as used.
  for (int layer = 0; layer < kVoiceLayerCount; ++layer)
    for (int key = 0; key < kKeyCount; ++key)
      if (preset.keyZone[layer][key] != 0) preset.layerUsed[layer] = 1;
}

void LinkPresetFile(PresetRecord& preset, uint32_t& problems) {
  const int32_t count = gSampleFileCount;
  // A reference, so a clamped number is also stored in the Preset. File numbers are 1-based, with
  // values below 1 meaning no file.
  int32_t& n = preset.sampleFileNumber;
  if (n > count) {
    // The Preset asks for a file but the Setup has none, which is reported. A Preset that asked
    // for no file takes the silent path further down.
    if (count == 0) {
      SetField(preset.sampleFileName, kNoFileName);
      preset.sampleFile = nullptr;
      problems |= kProblemNoSampleFile;
      return;
    }
    // With 3 files, a stored 7 becomes 3 and links to gSampleFiles[2].
    n = count;
    problems |= kProblemSampleClamped;
  }
  if (count == 0 || n < 1) {
    SetField(preset.sampleFileName, kNoFileName);
    preset.sampleFile = nullptr;
    if (count == 0 && preset.sampleFileMode != 4) preset.sampleFileMode = 0;
    return;
  }
  preset.sampleFile = gSampleFiles[n - 1];
  const std::string name(SampleFileLocation(*preset.sampleFile).name);
  // A name of 16 or more bytes is shown as its first 13 and two dots, 15 in all.
  SetField(preset.sampleFileName, name.size() >= 16 ? name.substr(0, 13) + ".." : name);
}

void CheckPresets(uint32_t& problems) {
  // -1 means no Preset found yet; the first filled slot replaces it and becomes the one edited.
  gEditedPresetNumber = -1;
  for (int32_t slot = 0; slot < kMaxPresets; ++slot) {
    PresetRecord* preset = gPresets[slot];
    if (!preset) continue;
    if (gEditedPresetNumber < 0) gEditedPresetNumber = slot;
    CheckPresetNumbers(*preset);
    LinkPresetFile(*preset, problems);
  }
  // A Setup without any Preset still plays: it gets the Preset a new Setup starts with.
  if (gEditedPresetNumber < 0) {
    gPresets[0] = AllocateNewPreset("Init Preset", 0);
    gEditedPresetNumber = 0;
  }
  uint32_t keyFlags = 0;
  // Runs once all slots are settled, with flags of its own so that only the Zone problem is passed
  // on.
  RelinkPresetKeyZones(keyFlags);
  problems |= keyFlags & kProblemZone;
}

void CheckSnapSets() {
  for (SnapSetRecord& set : gSnapSets) {
    for (SnapSetCorner& corner : set.corners) {
      if (corner.snapshotIndex >= 0 && corner.snapshotIndex < gMidiSnapshotCount) {
        corner.snapshot = gMidiSnapshots[corner.snapshotIndex];
        corner.snapshot->inSnapSet = 1;
      } else {
        // A corner is never left without a snapshot: an index out of range falls back to the
        // shared empty one.
        corner.snapshotIndex = 0;
        corner.snapshot = &gEmptyMidiSnapshot;
        if (gMidiSnapshotCount > 0) gMidiSnapshots[0]->inSnapSet = 1;
      }
    }
  }
}

void RebuildLists() {
  std::vector<std::string> presetRows;
  // Empty slots get a row too, which keeps row number and slot number equal.
  for (int32_t slot = 0; slot < kMaxPresets; ++slot) presetRows.push_back(PresetRow(gPresets[slot], slot));
  SetPresetRows(presetRows, 0);
  NameRows(LibraryKind::Envelopes, gEnvelopes, gEnvelopeCount);
  NameRows(LibraryKind::Patterns, gPatterns, gPatternCount);
  NameRows(LibraryKind::Tables, gTables, gTableCount);
  NameRows(LibraryKind::Controllers, gControllers, gControllerCount);
  RebuildMidiProcessorRows();
  RebuildMidiSnapshotRows();
  RebuildSampleList();
}

void PlaceToolbarAsStored() {
  const PreferencesRecord& p = gPreferences;
  const int32_t left = p.toolbarLeft < 0 ? 5 : p.toolbarLeft;
  const int32_t top = p.toolbarTop < 20 ? 25 : p.toolbarTop;
  PlaceToolbar(left, top, p.toolbarShown != 0);
  // ApplySetupPreferences does not set this option, so the loaded value reaches the audio side
  // here.
  gOverloadProtectionOff.store(p.overloadProtectionOff != 0 ? 1 : 0, std::memory_order_release);
}

}  // namespace

void ApplyLoadedSetup() {
  uint32_t problems = 0;
  ApplySetupPreferences();
  if (!SizeAudioMemoryForSetup(gPreferences.outputBufferMs, gPreferences.sampleBufferMs,
                               gPreferences.busMs, problems))
    return;
  // Called again after CheckPresets, which may have added a Preset or changed file links.
  ClampPresetSampleRegions();
  RelinkZoneReferences(problems);
  RelinkControllers(problems);
  RelinkMidiProcessors(problems);
  // Has to precede CheckPresets, which takes file pointers and names from gSampleFiles.
  RelinkSetupSampleFiles();
  CheckZones(problems);
  CheckPresets(problems);
  CheckSnapSets();
  RebuildSnapSetMenuItems();
  ClampPresetSampleRegions();
  RebuildLists();
  gEditedTable = 0;
  gCurrentPresetNumber = gEditedPresetNumber.load();
  gShownPresetNumber = 127;
  // The current Preset is a working copy of its slot. The pointer is published with release order
  // after the copy, so a reader that acquires it sees the copied values.
  if (gPresets[gCurrentPresetNumber]) gCurrentPreset = *gPresets[gCurrentPresetNumber];
  gEditedPreset.store(&gCurrentPreset, std::memory_order_release);
  RefreshSetupRegions();
  ResetPresetZones();
  gEditedEnvelope = 0;
  gCurrentPattern = 0;
  gEditedController = 0;
  gCurrentMidiSnapshot = 0;
  gShownZone = 0;
  gZoneToEdit.store(0, std::memory_order_release);
  if (gZoneCount > 0) ShowZonePanel(gZones[0]->play.type);
  InitSampleEditorViewMemories();
  RedrawDataWindow(DataWindow::SampleEditor);  // the marks of the memories now stored
  MarkZonesUsedByPresets();
  ReportSetupLoadProblems(problems);
  BuildEnvironmentMenu();
  SelectEnvironment(gCurrentPreset.environment);
  RestoreEngineAudioDevices();
  // Audio starts only after libraries, current Preset and devices are in place.
  StartEngine();
  gPresetModified = 0;
  PlaceToolbarAsStored();
}
