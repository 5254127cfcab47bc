// LoadRecordingIntoZone: an LSes zone's recording "Rec %03d" into its region.
#include <algorithm>

#include "data/hooks/StatusLine.h"
#include "data/records/ZoneRecord.h"
#include "data/records/ZoneUnits.h"
#include "data/samples/ExportNames.h"
#include "engine/loading/SampleBufferWrites.h"
#include "engine/loading/ZoneLoads.h"
#include "engine/memory/AudioMemory.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileOps.h"

// Loads the recording numbered recordingBase + keyOffset from gRecordingsFolder into the Sample
// Buffer at the zone's play start. Once the file is open, it is closed and the buffer marked
// changed whether or not anything was read.
void LoadRecordingIntoZone(int32_t keyOffset, ZoneRecord* zone) {
  if (!zone) return;
  // Added in 64 bits and then clamped, so extreme values cannot overflow; base 10 and offset 3
  // give recording 13.
  const int64_t number = int64_t{zone->recordingBase} + keyOffset;
  const std::string name =
      RecordingFileName(static_cast<int32_t>(std::clamp<int64_t>(number, INT32_MIN, INT32_MAX)));
  int fd = -1;
  const int open = gRecordingsFolder.empty() ? kFileNotFoundErr : OpenForReading({gRecordingsFolder, name}, fd);
  if (open != kNoErr) {
    PostStatusMessage(kStatusSessionLoaded, open, name);
    return;
  }
  // The stored length; a negative one loads nothing, and so does a region starting outside.
  const int64_t frames =
      int64_t{zone->lengthUnits} * gPositionUnit + int64_t{zone->lengthRemainder};
  int32_t read = 0;
  int err = kNoErr;
  if (zone->play.start >= 0 && zone->play.start < gSampleFrames) {
    // Two channels, because recordings are saved as interleaved stereo.
    err = ReadIntoSampleBuffer(fd, 2, zone->play.start, frames, read);
  }
  // A recording shorter than the zone's length is no failure.
  if (err == kEofErr) err = kNoErr;
  CloseFile(fd);
  MarkSampleBufferChanged(true);
  PostStatusMessage(kStatusSessionLoaded, err, name);
}
