// New zones made from Sample Library entries.
#include "ui/libraries/SampleFileZones.h"

#include <algorithm>
#include <cstring>

#include "app/alerts/Alerts.h"
#include "data/libraries/Libraries.h"
#include "data/records/PresetRecord.h"
#include "data/records/SampleFileName.h"
#include "data/records/SampleFileRecord.h"
#include "data/records/ZoneRecord.h"
#include "data/records/ZoneUnits.h"
#include "data/samples/SampleBufferSize.h"
#include "data/setup/SetupChanged.h"
#include "platform/realtime/EngineLock.h"
#include "ui/editors/ZoneEditorSync.h"
#include "ui/editors/ZoneLoadFile.h"
#include "ui/libraries/SampleFileLoads.h"
#include "ui/libraries/ZoneLibrary.h"
#include "ui/setup/MapZoneToKey.h"
#include "ui/setup/MouseControlDrawing.h"
#include "ui/setup/PresetPanes.h"
#include "ui/setup/SetupViews.h"
#include "ui/setup/SetupWindowState.h"

namespace {

// Makes zones out of library entries in two ways: a zone that only refers to the file, or one that
// gets its own stretch of the Sample Buffer and a key. The second way first settles position,
// length and tuning, writes them to the new zone under the engine lock, maps the zone, and only
// then reads the file into the region. gSampleBufferEnd links successive calls, since each load
// moves it to where the next zone will start.
constexpr int kBufferFullAlert = 96;
constexpr int kBufferTooSmallAlert = 97;
constexpr size_t kZoneNameLimit = 15;

// The edited Preset's pitch of `key` in the selected Voice Layer; 6000 (no transposition)
// without a Preset.
float KeyPitch(int32_t key) {
  const PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
  const int32_t layer = gSelectedVoiceLayer;
  if (preset == nullptr || layer < 0 || layer >= kVoiceLayerCount || key < 0 || key >= kKeyCount) return 6000.0f;
  return preset->keyPitch[layer][key];
}

}  // namespace

KeyTuning TuningForKeyPitch(float cents) {
  // Adding 50 before the cut to an integer rounds to the nearest semitone. A key at 6400 cents
  // gives 64, so transpose is (60 - 64) * 100 = -400.
  const auto semitones = static_cast<int32_t>((cents + 50.0f) / 100.0f);
  return {(60 - semitones) * 100, static_cast<int32_t>(cents) % 100};
}

void NewLoadZoneForSample(SampleFileRecord* entry, int32_t fileNumber) {
  if (entry == nullptr) return;
  const int32_t k = ZoneLibraryAddZone();
  if (k < 0) return;
  {
    const EngineLockHold hold;
    gZones[k]->play.type = kZoneLoad;
  }
  AssignFileToLoadZone(entry, k, fileNumber);
}

void NewZoneForSampleOnKey(SampleFileRecord* entry, int32_t row, int16_t pane) {
  if (entry == nullptr || pane < kFirstKeyPane || pane > kLastKeyPane) return;
  // Tested before a zone is added, so a full buffer leaves no empty zone behind; it also
  // guarantees at least one free frame below.
  if (gSampleBufferEnd >= gSampleFrames) {
    NoteAlertByCode(kBufferFullAlert);
    return;
  }
  const int32_t k = ZoneLibraryAddZone();
  if (k < 0) return;
  const int32_t start = std::max(gSampleBufferEnd, 0);
  // A sample takes two bytes, so 88200 bytes per channel are 44100 frames, whether the file is
  // mono or stereo.
  int32_t frames = std::max(entry->bytesPerChannel, 0) / 2;
  // The sum is made in 64 bits so that it cannot overflow. With 100000 buffer frames and a start
  // of 80000, a file of 30000 frames is cut to 20000.
  if (int64_t{start} + frames > gSampleFrames) {
    NoteAlertByCode(kBufferTooSmallAlert);
    frames = gSampleFrames - start;
  }
  const int32_t key = gKeyboardFirstKey + pane - kFirstKeyPane;
  const KeyTuning tuning = TuningForKeyPitch(KeyPitch(key));
  const std::string_view name = SampleFileName(*entry);
  {
    // One hold covers all the fields, so the engine cannot meet a new start with an old length.
    const EngineLockHold hold;
    ZoneRecord& zone = *gZones[k];
    std::memset(zone.name, 0, sizeof zone.name);
    std::memcpy(zone.name, name.data(), std::min(name.size(), kZoneNameLimit));
    zone.play.start = zone.play.absoluteStart = start;
    zone.play.length = zone.play.baseLength = frames;
    zone.play.range = gSampleFrames;
    zone.play.end = start + frames;
    zone.startUnits = UnitsOfFrames(start);
    zone.startRemainder = RemainderOfFrames(start);
    zone.lengthUnits = UnitsOfFrames(frames);
    zone.lengthRemainder = RemainderOfFrames(frames);
    zone.transpose = tuning.transpose;
    zone.fineTune = tuning.fineTune;
  }
  UpdateZoneLibraryCellOf(k);
  SelectZoneLibraryRow(k);
  // If mapping fails, the zone stays in the Zone Library but the file is not read.
  if (MapZoneToKey(key, k) != 1) return;
  // Takes its destination and length from the zone, so it must follow the writes above.
  LoadSampleIntoZoneRegion(entry, row, k);
  RefreshSetupPaneValues();
  RedrawShownView();
  InvalidateMouseControlNoteStrip();
  gSetupChanged = 1;
}
