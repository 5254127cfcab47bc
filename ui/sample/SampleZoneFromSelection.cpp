// NewZoneFromSelection and NameZoneForSelection.
#include "ui/sample/SampleZoneFromSelection.h"

#include <cmath>
#include <cstdio>

#include "data/libraries/Libraries.h"
#include "data/records/ZoneRegion.h"
#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleEditorState.h"
#include "platform/realtime/EngineLock.h"
#include "ui/libraries/ZoneLibrary.h"
#include "ui/libraries/ZoneLibraryDrag.h"
#include "ui/setup/SetupWindowState.h"
#include "ui/setup/ShownPreset.h"

namespace {

// Turns a drop on a key pane into a library zone that is selected and mapped to that key. The pane
// gives the key, the library's callback fills the new record from the selection, and the record is
// then taken as the last in the library. The callback receives only the zone, so the key reaches
// it through gDropKey.
constexpr float kFramesPerSecond = 44100.0f;

// The key the drop landed on, for the fill below.
int32_t gDropKey = 0;

// The key's pitch in cents in the shown Preset's selected layer; a key's plain pitch without one.
float KeyPitch(int32_t key) {
  const ShownPreset shown = TakeShownPreset();
  if (shown.preset == nullptr) return 100.0f * static_cast<float>(key);
  const EngineLockHold hold;
  return shown.preset->keyPitch[SelectedLayer()][key];
}

void ShapeFromSelection(ZoneRecord& zone) {
  const SampleSelection& sel = gSampleSelection;
  NameZoneForSelection(zone.name, sel.startFrame, sel.lengthFrames);
  WriteZoneRegion(zone, KeepRegionInBuffer(sel.startFrame, sel.lengthFrames, gSampleFrames));
  WriteZoneRange(zone, gSampleFrames, gSampleFrames);
  const float pitch = KeyPitch(gDropKey);
  // Rounds the pitch to the nearest key and counts the distance from key 60 in cents: plain key 64
  // is 6400, which gives (60 - 64) * 100 = -400 and a fine tune of 0.
  zone.transpose = (60 - static_cast<int32_t>(std::trunc((50.0f + pitch) / 100.0f))) * 100;
  zone.fineTune = static_cast<int32_t>(std::trunc(pitch)) % 100;
}

}  // namespace

void NameZoneForSelection(char (&name)[16], int32_t start, int32_t length) {
  const float from = static_cast<float>(start) / kFramesPerSecond;
  // Widened before adding, so the sum cannot overflow 32 bits.
  const float to = static_cast<float>(int64_t{start} + length) / kFramesPerSecond;
  // Start 44100 with length 66150 gives "Rgn 1.0 > 2.5"; longer times lose their last characters.
  std::snprintf(name, sizeof name, "Rgn %3.1f > %3.1f", static_cast<double>(from), static_cast<double>(to));
}

void NewZoneFromSelection(int16_t pane) {
  if (pane < kFirstKeyPane || pane > kLastKeyPane) return;
  const int32_t key = gKeyboardFirstKey + pane - kFirstKeyPane;
  // The key later indexes the Preset's pitch table, so it must be in range here.
  if (key < 0 || key >= kKeyCount) return;
  // Must be set before the library call, which runs ShapeFromSelection.
  gDropKey = key;
  if (!ZoneLibraryNewShaped(ShapeFromSelection)) return;
  const int32_t index = gZoneCount - 1;
  SelectZoneLibraryRow(index);
  MapZoneToKeyPane(pane, index);
}
