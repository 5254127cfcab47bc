// New-zone and default-zone values.
#include "data/records/ZoneDefaults.h"

#include <cstdio>

#include "data/records/BuiltinTables.h"
#include "data/libraries/Libraries.h"
#include "data/codecs/MacRoman.h"
#include "data/records/Memory.h"
#include "data/records/PatternRecord.h"
#include "data/records/UnusedId.h"
#include "data/samples/SampleBufferSize.h"
#include "data/records/ZoneUnits.h"

namespace {

// Stand-in until the menus exist.
void ZoneMenuAppendStub(const ZoneRecord&) {}

// Never null: it starts at the stub and SetZoneMenuAppend swaps null for the stub, so
// CreateDefaultZone calls it untested.
ZoneMenuAppend gZoneMenuAppend = ZoneMenuAppendStub;

// Sets just the fields whose new value is not 0 and relies on FillNewZoneValues having cleared the
// record. Type, playMode and start therefore stay 0, which makes a forward Play zone at the start
// of the buffer.
void FillNewPlayFields(VoiceZoneCopy& p, int32_t position) {
  p.jumpToStart = 1;
  p.filterFrequency = 0.1f;
  p.filterQ = 0.8f;
  p.voiceLimit = 128;
  p.level = 1.0f;
  p.panLeft = 1.0f;
  p.panRightPrevious = 1.0f;
  p.panRight = 1.0f;
  p.linkedZone = position;
  p.end = kNewZoneFrames;
  p.length = kNewZoneFrames;
  // Reads the buffer size at this moment, so gSampleFrames has to be set before a zone is filled.
  p.range = gSampleFrames;
  p.baseLength = kNewZoneFrames;
  p.inputLevel = 1.0f;
  p.feedback = 1.0f;
  // The editor's scale of the resonance setting 64 given in FillNewSettings: 2 x 64.
  p.resonance = 128.0f;
  p.levelPrevious = 1.0f;
  p.panLeftPrevious = 1.0f;
  p.pitchRatio = 1.0f;
  p.scrub = 72;
  PointCurvesAtDefaultTable(p);
}

void FillNewSettings(ZoneRecord& z) {
  // The zone borrows this Envelope from the library. The numbers below count from 1 and the index
  // fields from 0, so number 1 and the cleared index 0 both mean Envelope 0.
  EnvelopeRecord* const onOff = gEnvelopes[0];
  z.ampEnvelope = onOff;
  z.frequencyEnvelope = onOff;
  z.qEnvelope = onOff;
  z.waveEnvelope = onOff;
  z.ampEnvelopeNumber = 1;
  z.frequencyEnvelopeNumber = 1;
  z.qEnvelopeNumber = 1;
  z.waveEnvelopeNumber = 1;
  // 220500 frames are 215 units of 1024 (220160 frames) and a remainder of 340.
  z.lengthUnits = UnitsOfFrames(kNewZoneFrames);
  z.lengthRemainder = RemainderOfFrames(kNewZoneFrames);
  z.rangeUnits = UnitsOfFrames(gSampleFrames);
  z.spiralSetting = 64;
  z.inputLevelSetting = 100;
  z.levelSetting = 100;
  z.feedbackSetting = 100;
  z.resonanceSetting = 64;
  z.depthSetting = 64;
  z.patternSetting = 1;
  z.copyLengthUnits = UnitsOfFrames(kNewZoneFrames);
  z.copyLengthRemainder = RemainderOfFrames(kNewZoneFrames);
  SetField(z.loadFileName, "undefined");
  z.recordingBase = 1;
  z.scrubSetting = 72;
}

}  // namespace

void PointCurvesAtDefaultTable(VoiceZoneCopy& p) {
  // All 23 pointers share this one block; nothing is copied, so a write through one curve would
  // show in every other and in the Default Table.
  float* const identity = gDefaultTable.values;
  for (float** curve : {&p.waveMixCurve, &p.waveTableA, &p.waveTableB, &p.relativeStartCurve,
                        &p.lengthCurve, &p.absoluteStartCurve, &p.inputLevelCurve,
                        &p.feedbackCurve, &p.overdriveCurve, &p.thresholdCurve, &p.fuzzCurve,
                        &p.velocityCurve, &p.patternSelectCurve, &p.spiralCurve,
                        &p.envelopeSelectCurve, &p.resonanceCurve, &p.resonanceDepthCurve,
                        &p.panCurve, &p.tuningCurve, &p.levelCurve, &p.scrubCurve,
                        &p.filterFrequencyCurve, &p.filterQCurve})
    *curve = identity;
}

void FillNewZoneValues(ZoneRecord& zone, int32_t position) {
  // Has to come first: the fill functions below leave out the zero fields. Pointers the record
  // held are dropped without being freed.
  zone = ZoneRecord{};
  zone.index = position;
  char name[32];
  // The number is padded to three places, so position 7 gives "Zone Nr   8", eleven characters.
  std::snprintf(name, sizeof name, "Zone Nr %3d", static_cast<int>(position) + 1);
  SetField(zone.name, name);
  FillNewPlayFields(zone.play, position);
  FillNewSettings(zone);
  zone.colour = position + 1;
}

int32_t UnusedZoneId() {
  return UnusedRecordId([](int32_t id) {
    // Stops at kMaxZones whatever gZoneCount says, and passes over empty slots.
    for (int32_t i = 0; i < gZoneCount && i < kMaxZones; ++i)
      if (gZones[i] != nullptr && gZones[i]->play.id == id) return true;
    return false;
  });
}

void InitZoneRecord(ZoneRecord& zone, int32_t position) {
  FillNewZoneValues(zone, position);
  // Drawn after the fill, which would clear it again. If the zone already stands in gZones, its
  // own cleared id makes 0 count as taken.
  zone.play.id = UnusedZoneId();
}

bool CreateDefaultZone() {
  auto* zone = static_cast<ZoneRecord*>(AllocClear(sizeof(ZoneRecord)));
  if (!zone) return false;
  InitZoneRecord(*zone, 0);
  SetField(zone->name, "Play 5 sec.");
  // The play field behind spiralSetting, which the new-zone values already put at 64 while leaving
  // this one at 0.
  zone->play.spiral = 64;
  // Both pointers are set together because the second points into the first Pattern. Without a
  // Pattern both stay null.
  if (gPatternCount > 0 && gPatterns[0]) {
    zone->play.pattern = gPatterns[0];
    zone->play.patternElements = &gPatterns[0]->firstElement;
  }
  // A reset takes the filter frequency and Q from the filter curves at these indices, replacing
  // the 0.1 and 0.8 of a new zone.
  zone->filterFrequencyIndex = 20;
  zone->filterQIndex = 80;
  zone->dynLevel = 100;
  // The library takes the zone over here, once it is filled in, so the failure return above leaves
  // slot and count untouched.
  gZones[0] = zone;
  gZoneCount = 1;
  gZoneMenuAppend(*zone);
  return true;
}

void SetZoneMenuAppend(ZoneMenuAppend append) {
  gZoneMenuAppend = append ? append : ZoneMenuAppendStub;
}
