// A Load zone's sample file and the Load panel's switches. Every write is prepared aside and
// made in one short hold of gEngineLock, since note-ons read the zone on the audio thread.
#include "ui/editors/ZoneLoadFile.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "app/windows/WindowRegistry.h"
#include "data/hooks/DataUiHooks.h"
#include "data/libraries/Libraries.h"
#include "data/records/SampleFileName.h"
#include "data/records/SampleFileRecord.h"
#include "data/records/ZoneRecord.h"
#include "data/records/ZoneUnits.h"
#include "data/samples/SampleBufferSize.h"
#include "data/setup/SetupChanged.h"
#include "engine/voices/ZoneLiveEdit.h"
#include "platform/ui/drawing/Ports.h"
#include "ui/editors/ZoneEditorPictures.h"
#include "ui/editors/ZoneEditorSync.h"
#include "ui/editors/ZonePaneDrawing.h"
#include "ui/editors/ZoneUndo.h"

namespace {

constexpr int kNameBoxOnlyAlert = 67;
constexpr size_t kLoadFileNameLimit = 31;
constexpr size_t kZoneNameLimit = 15;
constexpr int32_t kStereoChannels = 2;

// `name` cut to `limit` characters into a zero-filled field.
template <size_t N>
void CutInto(char (&field)[N], std::string_view name, size_t limit) {
  std::memset(field, 0, N);
  std::memcpy(field, name.data(), std::min({name.size(), limit, N - 1}));
}

// The switch's check after a flip: on draws it, off leaves the pane to the next update.
void ShowSwitch(int16_t pane, bool on) {
  if (on) DrawZonePicture(pane, kCheckOnPicture);
  else InvalidateZonePane(pane);
}

void FlipSwitch(int16_t pane, int32_t ZoneRecord::*field, ZoneRecord& zone) {
  const int32_t flipped = zone.*field != 0 ? 0 : 1;
  WriteZoneLive(zone, ZoneLiveEdit::None, [field, flipped](ZoneRecord& z) { z.*field = flipped; });
  ShowSwitch(pane, flipped != 0);
}

}  // namespace

void AssignFileToLoadZone(SampleFileRecord* file, int32_t zoneIndex, int32_t fileNumber) {
  if (file == nullptr || zoneIndex < 0 || zoneIndex >= gZoneCount || gZones[zoneIndex] == nullptr) return;
  ZoneRecord& zone = *gZones[zoneIndex];
  if (zone.play.type != kZoneLoad) return;
  char fileName[sizeof zone.loadFileName];
  char zoneName[sizeof zone.name];
  CutInto(fileName, SampleFileName(*file), kLoadFileNameLimit);
  CutInto(zoneName, SampleFileName(*file), kZoneNameLimit);
  // A file longer than what is left of the buffer after the zone's start is cut there, so that
  // the region never reaches past the buffer; a negative byte count is an empty file.
  const int64_t start = std::clamp<int64_t>(zone.play.absoluteStart, 0, std::max(gSampleFrames, 0));
  const int64_t room = std::max<int64_t>(int64_t{gSampleFrames} - start, 0);
  const auto frames = static_cast<int32_t>(std::min<int64_t>(std::max(file->bytesPerChannel, 0) / 2, room));
  const int32_t dataFork = file->isAIFF;
  WriteZoneLive(zone, ZoneLiveEdit::None, [&](ZoneRecord& z) {
    z.loadFile = file;
    std::memcpy(z.loadFileName, fileName, sizeof fileName);
    z.loadFileDataFork = dataFork;
    z.loadFileNumber = fileNumber;
    z.play.baseLength = z.play.length = frames;
    z.play.end = z.play.absoluteStart + frames;
    z.lengthUnits = UnitsOfFrames(frames);
    z.lengthRemainder = RemainderOfFrames(frames);
    std::memcpy(z.name, zoneName, sizeof zoneName);
  });
  RebuildSampleList();
  UpdateZoneLibraryCellOf(zoneIndex);
  if (const WindowRef w = gWindows[kZoneEditorWindow].window; w != kNoWindow) InvalWindow(w);
  gSetupChanged = 1;
}

bool LoadFileIsStereo(const ZoneRecord& zone) {
  const int32_t file = zone.loadFileNumber;
  return file >= 1 && file <= gSampleFileCount && file <= kMaxSampleFiles && gSampleFiles[file - 1] != nullptr &&
         gSampleFiles[file - 1]->channels == kStereoChannels;
}

void ShowNameBoxOnlyAlert(int16_t) { ShowAlert(kNameBoxOnlyAlert); }

void ToggleLoadStereo(int16_t pane) {
  ZoneRecord* zone = BeginZoneEdit();
  if (zone == nullptr || !LoadFileIsStereo(*zone)) return;
  FlipSwitch(pane, &ZoneRecord::playStereoFile, *zone);
}

void ToggleLoadOption(int16_t pane) {
  ZoneRecord* zone = BeginZoneEdit();
  if (zone == nullptr) return;
  FlipSwitch(pane, &ZoneRecord::loadOption, *zone);
}
