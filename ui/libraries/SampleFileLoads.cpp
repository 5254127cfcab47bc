// The two loads of a Sample Library entry and their shared opening and ending steps.
#include "ui/libraries/SampleFileLoads.h"

#include <algorithm>

#include "data/hooks/StatusLine.h"
#include "data/libraries/Libraries.h"
#include "data/records/SampleFileRecord.h"
#include "data/records/ZoneRecord.h"
#include "data/samples/LocateMissingSampleFile.h"
#include "engine/loading/SampleBufferWrites.h"
#include "engine/loading/ZoneSampleFile.h"
#include "engine/memory/AudioMemory.h"
#include "engine/render/Crossfade.h"
#include "platform/files/FileErrors.h"
#include "platform/ui/drawing/Cursors.h"
#include "platform/ui/events/Events.h"
#include "ui/libraries/SampleBufferFill.h"
#include "ui/libraries/SampleLibraryList.h"

int32_t gSampleDropFrame = 0;

namespace {

// An opening step failed: status message 1 carries the error (an entry that cannot describe
// sample data, or whose file is not found, as -43).
void ReportOpenFailure(const SampleFileRecord* entry, int err) {
  PostStatusMessage(kStatusFileLoaded, err == kSampleFileMissing ? kFileNotFoundErr : err,
                    entry != nullptr ? SampleFileLocation(*entry).name : std::string());
}

// The ending steps: the file closed, the views and the Setup marked, the outcome reported.
void EndLoad(OpenedSampleFile& opened, int err) {
  CloseZoneSampleFile(opened);
  MarkSampleBufferChanged(true);
  PostStatusMessage(kStatusFileLoaded, err, opened.name);
}

bool ReadSucceeded(int err) { return err == kNoErr || err == kEofErr; }

}  // namespace

void LoadSampleIntoBuffer(SampleFileRecord* entry, int32_t modifiers) {
  if (!gSampleBuffer || gSampleFrames <= 0) return;
  OpenedSampleFile opened;
  const int open = OpenZoneSampleFile(entry, opened);
  if (opened.refreshed) RebuildSampleLibraryList();
  if (open != kNoErr) {
    ReportOpenFailure(entry, open);
    return;
  }
  SetWatchCursor();
  const bool option = (modifiers & kOptionKey) != 0;
  const bool control = (modifiers & kControlKey) != 0;
  int32_t start = 0;
  if (option && control) {
    start = std::clamp(gSampleDropFrame, 0, gSampleFrames - 1);
    gSampleBufferEnd = start;
  } else if (option) {
    // A full buffer leaves no room: nothing is read.
    start = std::clamp(gSampleBufferEnd, 0, gSampleFrames);
  } else {
    gSampleBufferEnd = 0;
  }
  int32_t read = 0;
  int err = kNoErr;
  if (start < gSampleFrames)
    err = FillSampleFramesCrossfaded(opened.fd, opened.channels, start, opened.frames, gCrossfadeFrames,
                                     opened.channels == 1, read);
  if (ReadSucceeded(err)) gSampleBufferEnd = start + read;
  EndLoad(opened, err);
  InitCursor();
}

void LoadSampleIntoZoneRegion(SampleFileRecord* entry, int32_t row, int32_t zoneIndex) {
  if (!gSampleBuffer || gSampleFrames <= 0 || zoneIndex < 0 || zoneIndex >= gZoneCount ||
      zoneIndex >= kMaxZones || gZones[zoneIndex] == nullptr)
    return;
  OpenedSampleFile opened;
  const int open = OpenZoneSampleFile(entry, opened);
  if (opened.refreshed) UpdateSampleRow(opened.file, row);
  if (open != kNoErr) {
    ReportOpenFailure(entry, open);
    return;
  }
  const ZoneRecord& zone = *gZones[zoneIndex];
  // A working start outside the buffer is kept inside it.
  const int32_t destination = std::clamp(zone.play.start, 0, gSampleFrames - 1);
  const int32_t end = std::clamp(gSampleBufferEnd, 0, gSampleFrames);
  const int64_t frames = std::min<int64_t>({opened.frames, std::max(zone.play.length, 0),
                                            gSampleFrames - end, gSampleFrames - destination});
  int32_t read = 0;
  int err = kNoErr;
  if (frames > 0) err = FillSampleFrames(opened.fd, opened.channels, destination, frames, read);
  if (ReadSucceeded(err)) gSampleBufferEnd = end + read;
  EndLoad(opened, err);
}
