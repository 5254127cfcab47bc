// Zone checks after a load.
#include "data/libraries/ZoneSanitize.h"

#include <algorithm>

#include "data/libraries/Libraries.h"
#include "data/records/PatternRecord.h"
#include "data/records/PresetRecord.h"
#include "data/samples/SampleBufferSize.h"
#include "data/records/ZoneRecord.h"
#include "data/records/ZoneUnits.h"

namespace {

// Brings zones and Preset key maps into line with the libraries and buffer sizes now in memory.
// Stored numbers are corrected first and pointers are then fetched from them, so a pointer never
// comes from an unchecked number. SanitizeZone runs the checks for one zone, and the other entry
// points repeat a single kind of relink across the library. Corrections that the user should hear
// about are added to the caller's flags, which are never cleared here. The library counts must
// already be final when any of this runs.
struct EnvelopeBinding {
  EnvelopeRecord* ZoneRecord::*pointer;
  int32_t ZoneRecord::*index;
  int32_t ZoneRecord::*number;
};

// CheckEnvelopes walks this table, so a further envelope of a zone needs only a row here to be
// checked and relinked.
constexpr EnvelopeBinding kEnvelopes[] = {
    {&ZoneRecord::ampEnvelope, &ZoneRecord::ampEnvelopeIndex, &ZoneRecord::ampEnvelopeNumber},
    {&ZoneRecord::frequencyEnvelope, &ZoneRecord::frequencyEnvelopeIndex,
     &ZoneRecord::frequencyEnvelopeNumber},
    {&ZoneRecord::qEnvelope, &ZoneRecord::qEnvelopeIndex, &ZoneRecord::qEnvelopeNumber},
    {&ZoneRecord::waveEnvelope, &ZoneRecord::waveEnvelopeIndex, &ZoneRecord::waveEnvelopeNumber},
};

// Numbers are 1-based: with 3 files, 3 gives the last entry, while 0 and 4 give null.
SampleFileRecord* SampleFileOf(int32_t number) {
  if (number >= 1 && number <= gSampleFileCount) return gSampleFiles[number - 1];
  return nullptr;
}

void KeepIn(int32_t& value, int32_t lo, int32_t hi, uint32_t& flags) {
  // std::clamp is undefined when the upper bound is below the lower one, so the upper bound is
  // raised to lo first.
  const int32_t kept = std::clamp(value, lo, std::max(lo, hi));
  if (kept != value) {
    value = kept;
    flags |= kZoneBufferChanged;
  }
}

void CheckEnvelopes(ZoneRecord& zone, uint32_t& flags) {
  // With 4 envelopes, index 9 becomes 3 and its number 4. In an empty library the index is held at
  // 0 and the pointer becomes null.
  const int32_t last = std::max(gEnvelopeCount - 1, 0);
  for (const EnvelopeBinding& b : kEnvelopes) {
    if (zone.*b.index > last) {
      zone.*b.index = last;
      zone.*b.number = gEnvelopeCount;
      flags |= kZoneEnvelopesChanged;
    } else if (zone.*b.index < 0) {
      zone.*b.index = 0;
      flags |= kZoneEnvelopesChanged;
    }
    zone.*b.pointer = gEnvelopeCount > 0 ? gEnvelopes[zone.*b.index] : nullptr;
  }
}

void CheckPattern(ZoneRecord& zone, uint32_t& flags) {
  zone.play.patternNumber = 0;
  const int32_t mode = zone.play.playMode;
  if (mode != kPlayModePattern && mode != kPlayModePatternCrossfade) return;
  // With 8 patterns, setting 12 becomes 8. With none it drops to 0, and the pattern and its
  // elements become null.
  if (zone.patternSetting > gPatternCount) {
    zone.patternSetting = gPatternCount;
    flags |= kZonePatternsChanged;
  }
  if (zone.patternSetting < 1 && gPatternCount > 0) {
    zone.patternSetting = 1;
    flags |= kZonePatternsChanged;
  }
  PatternRecord* pattern = zone.patternSetting >= 1 ? gPatterns[zone.patternSetting - 1] : nullptr;
  zone.play.pattern = pattern;
  zone.play.patternElements = pattern ? &pattern->firstElement : nullptr;
}

void CheckLoadFile(ZoneRecord& zone, uint32_t& flags) {
  if (zone.play.type != kZoneLoad) {
    // A zone of another type keeps its number even when no file matches; only the pointer becomes
    // null, and no flag is raised.
    zone.loadFile = SampleFileOf(zone.loadFileNumber);
    return;
  }
  if (gSampleFileCount == 0) {
    zone.play.type = kZonePlay;
    flags |= kZoneSamplesChanged;
  }
  // With 3 files, number 5 becomes 3. An empty library lowers it to 0, which the next test turns
  // into a Play zone without a file.
  if (zone.loadFileNumber > gSampleFileCount) {
    zone.loadFileNumber = gSampleFileCount;
    flags |= kZoneSamplesChanged;
  }
  if (zone.loadFileNumber < 1) {
    zone.loadFile = nullptr;
    zone.play.type = kZonePlay;
    flags |= kZoneSamplesChanged;
    return;
  }
  zone.loadFile = gSampleFiles[zone.loadFileNumber - 1];
}

void CheckDynSlots(ZoneRecord& zone, uint32_t& flags) {
  const bool dynL = zone.play.type == kZoneDynL;
  for (DynLoadSlot& slot : zone.dynSlots) {
    // Either sign is enough to count as used; a slot with neither gets no file, whatever its
    // number says.
    const bool used = slot.file || slot.filePresent;
    if (!used) {
      slot.file = nullptr;
      continue;
    }
    if (dynL && slot.fileNumber > gSampleFileCount) {
      if (gSampleFileCount > 0) {
        slot.fileNumber = gSampleFileCount;
        flags |= kZoneSamplesChanged;
      } else {
        slot.fileNumber = 0;
        flags |= kZoneNoSamples;
      }
    } else if (dynL && gSampleFileCount == 0) {
      zone.play.type = kZonePlay;
      flags |= kZoneNoSamples;
    }
    slot.file = SampleFileOf(slot.fileNumber);
    // The mark follows the pointer, so a slot whose number names no file counts as unused from
    // here on.
    slot.filePresent = slot.file != nullptr;
  }
  if (zone.dynSlotsUsed < 0 || zone.dynSlotsUsed > kDynSlotCount) {
    zone.dynSlotsUsed = std::clamp(zone.dynSlotsUsed, 0, kDynSlotCount);
    flags |= kZoneBufferChanged;
  }
}

void CheckCopyUnits(ZoneRecord& zone, uint32_t& flags) {
  if (zone.play.type != kZoneCopy) return;
  const int32_t u = UnitsOfFrames(gOutputBufferFrames);
  if (zone.copyOffsetUnits > u || zone.copyOffsetUnits < 0) {
    zone.copyOffsetUnits = 0;
    flags |= kZoneBufferChanged;
  }
  // Uses the offset corrected above: with 100 units in the buffer and an offset of 30, a length of
  // 90 becomes 70.
  if (zone.copyLengthUnits > u - zone.copyOffsetUnits || zone.copyLengthUnits < 0) {
    zone.copyLengthUnits = std::max(u - zone.copyOffsetUnits, 0);
    flags |= kZoneBufferChanged;
  }
  KeepIn(zone.copyOffsetRemainder, 0, gPositionUnit - 1, flags);
  KeepIn(zone.copyLengthRemainder, 0, gPositionUnit - 1, flags);
}

// The region in units, then the frames the engine plays kept inside the Sample Buffer.
void CheckRegion(ZoneRecord& zone, uint32_t& flags) {
  VoiceZoneCopy& p = zone.play;
  const int32_t frames = std::max(gSampleFrames, 0);
  const int32_t u = UnitsOfFrames(frames);
  // The remainders come first, because the range and length frames below are computed from them.
  KeepIn(zone.startRemainder, 0, gPositionUnit - 1, flags);
  KeepIn(zone.lengthRemainder, 0, gPositionUnit - 1, flags);
  KeepIn(zone.rangeRemainder, 0, gPositionUnit - 1, flags);
  if (zone.startUnits > u || zone.startUnits < 0) {
    zone.startUnits = 0;
    p.start = 0;
    p.absoluteStart = 0;
    flags |= kZoneBufferChanged;
  }
  if (zone.rangeUnits > u || zone.rangeUnits < 0) {
    zone.rangeUnits = std::max(u, 0);
    p.range = FramesFromUnits(zone.rangeUnits, zone.rangeRemainder);
    flags |= kZoneBufferChanged;
  }
  // Depends on the start already being in range, so that the units left after it cannot be
  // negative.
  if (zone.lengthUnits > u - zone.startUnits || zone.lengthUnits < 0) {
    zone.lengthUnits = std::max(u - zone.startUnits, 0);
    p.baseLength = FramesFromUnits(zone.lengthUnits, zone.lengthRemainder);
    p.length = p.baseLength;
    p.end = p.length + p.absoluteStart;
    flags |= kZoneBufferChanged;
  }
  // The frames themselves, which the renderers index the buffer with.
  KeepIn(p.absoluteStart, 0, frames, flags);
  // The start is settled before the length, and both before the end: with 1000 frames, start 800
  // and length 500, the length becomes 200 and the end 1000.
  KeepIn(p.start, 0, frames, flags);
  KeepIn(p.length, 0, frames - p.start, flags);
  KeepIn(p.baseLength, 0, frames, flags);
  KeepIn(p.range, 0, frames, flags);
  if (p.end != p.start + p.length) {
    p.end = p.start + p.length;
    flags |= kZoneBufferChanged;
  }
  KeepIn(p.playPosition, p.start, p.end, flags);
  KeepIn(p.startCopy, p.start, p.end, flags);
  // What the region-start controllers move the start by, and the start they last applied.
  KeepIn(p.relativeStart, -p.absoluteStart, frames - p.absoluteStart, flags);
  KeepIn(p.previousStart, 0, frames, flags);
}

}  // namespace

void SanitizeZone(ZoneRecord& zone, int32_t index, uint32_t& flags) {
  zone.index = index;
  // A link outside the library falls back to the zone itself, without a flag.
  if (zone.play.linkedZone < 0 || zone.play.linkedZone >= gZoneCount) zone.play.linkedZone = index;
  // 0, and anything no pop-up item gives below it, is the largest limit: the zone sounds.
  if (zone.play.voiceLimit <= 0) zone.play.voiceLimit = 128;
  CheckEnvelopes(zone, flags);
  CheckPattern(zone, flags);
  CheckLoadFile(zone, flags);
  CheckDynSlots(zone, flags);
  CheckCopyUnits(zone, flags);
  CheckRegion(zone, flags);
}

void SanitizeZones(uint32_t& flags) {
  for (int32_t z = 0; z < gZoneCount; ++z)
    if (ZoneRecord* zone = gZones[z]) SanitizeZone(*zone, z, flags);
}

void RelinkZoneEnvelopes(uint32_t& flags) {
  for (int32_t z = 0; z < gZoneCount; ++z)
    if (gZones[z]) CheckEnvelopes(*gZones[z], flags);
}

void RelinkPresetKeyZones(uint32_t& flags) {
  auto relink = [&flags](PresetRecord& preset) {
    for (int layer = 0; layer < kVoiceLayerCount; ++layer) {
      for (int key = 0; key < kKeyCount; ++key) {
        int16_t& n = preset.keyZone[layer][key];
        ZoneRecord*& pointer = preset.keyZonePointer[layer][key];
        // Key numbers are 1-based and 0 means an empty key, so negative numbers are also turned
        // into 0.
        if (n <= 0 || gZoneCount == 0) {
          n = 0;
          pointer = nullptr;
        } else if (n <= gZoneCount) {
          pointer = gZones[n - 1];
        } else {
          // With 40 zones, a key naming zone 50 gets 40 and points at the last zone.
          n = static_cast<int16_t>(gZoneCount);
          pointer = gZones[gZoneCount - 1];
          flags |= kZonePatternsChanged | kPresetZonesChanged;
        }
      }
    }
  };
  for (PresetRecord* preset : gPresets)
    if (preset) relink(*preset);
  // The working copy is a record of its own outside the slots, so the loop above does not reach
  // it.
  relink(gCurrentPreset);
}

// Changes pointers and present marks but no numbers or zone types, and reports nothing. A used
// slot that finds no file loses its mark and is skipped by later calls.
void RefetchSampleFilePointers() {
  for (int32_t z = 0; z < gZoneCount; ++z) {
    ZoneRecord* zone = gZones[z];
    if (!zone) continue;
    zone->loadFile = SampleFileOf(zone->loadFileNumber);
    for (DynLoadSlot& slot : zone->dynSlots) {
      if (!slot.file && !slot.filePresent) continue;
      slot.file = SampleFileOf(slot.fileNumber);
      slot.filePresent = slot.file != nullptr;
    }
  }
  for (PresetRecord* preset : gPresets)
    if (preset) preset->sampleFile = SampleFileOf(preset->sampleFileNumber);
  gCurrentPreset.sampleFile = SampleFileOf(gCurrentPreset.sampleFileNumber);
}
