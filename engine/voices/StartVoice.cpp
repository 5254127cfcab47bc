// StartVoice and SetZoneRecordedLength.
//
// Every field that comes from a file is bounded where it is used here, and the stored
// records stay as they are: a linked zone or Pattern that does not exist falls back to the
// zone's own region and elements, a Table number without a Table to the Default Table, a
// null Envelope to Envelope 0, and a pitch sum that is not a number to unity.
#include "data/records/ZoneUnits.h"
#include "engine/voices/StartVoice.h"

#include <cmath>

#include "data/records/BuiltinTables.h"
#include "data/records/EnvelopeDefaults.h"
#include "data/libraries/Libraries.h"
#include "data/records/PatternRecord.h"
#include "data/records/PresetRecord.h"
#include "data/records/TableRecord.h"
#include "engine/control/ParameterRules.h"
#include "engine/devices/AudioDevices.h"
#include "engine/memory/AudioMemory.h"
#include "engine/render/Saturate.h"
#include "engine/render/VoiceFilter.h"
#include "engine/voices/VoicePool.h"
#include "engine/voices/VoiceRegion.h"

// Turns a zone, a layer, a key and a velocity into a sounding or recording voice. StartVoice
// copies the zone's play fields into the voice and settles the region in that copy, then
// StartRecording or StartPlaying derives the positions from it, and envelopes, filter and velocity
// gain follow. The active list is left to the caller, while the zone's voice count and the playing
// or recording count are raised here. SetZoneRecordedLength works the other way, writing a
// finished recording's length back into the zone.
std::atomic<int32_t> gSostenutoFlags[kVoiceLayerCount] = {};

namespace {

constexpr int32_t kIgnoreTable = -2;
// The pitch at which a sample plays at its own speed: (6000 - 6000) / 1200 is 0 octaves, a ratio
// of 1.
constexpr float kUnityCents = 6000.0f;
// Holds the pitch ratio between 2^-16 and 2^16, so the power stays finite and above zero.
constexpr double kMostOctaves = 16.0;

int32_t Bounded(int32_t value, int32_t lo, int32_t hi) noexcept {
  return value < lo ? lo : (value > hi ? hi : value);
}

// The load and the store are separate steps, so this counts correctly only with one writer at a
// time.
void Increment(std::atomic<int16_t>& count) noexcept {
  count.store(static_cast<int16_t>(count.load(std::memory_order_relaxed) + 1),
              std::memory_order_release);
}

void StartRecording(Voice& voice, VoiceZoneCopy& copy) noexcept {
  if (copy.jumpToStart != 0) {
    // The monitor runs 4 input buffers behind the write point; in a region shorter than
    // that, it runs as far behind as the region allows.
    const int64_t length = copy.length < 1 ? 1 : copy.length;
    const int64_t lag = 4 * static_cast<int64_t>(gInputFrames);
    voice.WritePosition = copy.start;
    // With 256 input frames the lag is 1024: a region of 5000 frames gives start + 1024, one of
    // 1000 frames start + 24, and one of exactly 1024 frames start itself. The remainder keeps the
    // position inside the region.
    voice.Position = ClampToInt32(copy.start + (lag < length ? lag : lag % length));
  } else {
    voice.WritePosition = copy.playPosition;
    voice.Position = copy.playPosition;
  }
  voice.FirstPass = 1;
  voice.FadeIn = 1;
  voice.FadeOut = 0;
  voice.FadeOutCount = 0;
  voice.GateOpen = 0;
  voice.RecordedFrames = 0;
  voice.RecordGain = 1.0f;
  voice.PrevRecordGain = 1.0f;
  voice.PrevMonitorGain = 1.0f;
  voice.InputLevel = copy.inputLevel;
  voice.Feedback = copy.feedback;
  voice.Overdrive = copy.overdrive;
  voice.GateOnLevel = copy.gateOn;
  voice.GateOffLevel = static_cast<int16_t>(copy.gateOff & 0xFFFF);
  TakeDynamicRecordRegion(copy);
  Increment(gRecordingVoiceCount);
}

// The element a pattern mode starts on: the first of the chosen Pattern, else the zone's own.
PatternElement* FirstPatternElement(const VoiceZoneCopy& copy) noexcept {
  // Pattern numbers count from 1, so number 3 reads gPatterns[2]. The fallback may be null, in
  // which case StartPlaying starts the zone without a pattern.
  const int32_t number = copy.patternNumber;
  if (number >= 1 && number <= gPatternCount && number <= kMaxPatterns && gPatterns[number - 1]) {
    return &gPatterns[number - 1]->firstElement;
  }
  return copy.patternElements;
}

int32_t StartPosition(const VoiceZoneCopy& copy) noexcept {
  return copy.jumpToStart != 0 ? copy.start : copy.playPosition;
}

void StartPattern(Voice& voice, const VoiceZoneCopy& copy, PatternElement& element) noexcept {
  // Written into the Pattern's own element before the copy is taken, so element and copy both
  // begin with previous values equal to the current ones.
  element.amplitudePrevious = element.amplitude;
  element.panPrevious = element.pan;
  voice.CurrentElement = element;
  voice.ElementRepeat = 0;
  voice.Fraction = 0.0f;
  if (copy.jumpToStart == 0) {
    voice.Position = copy.playPosition;
  } else if (element.direction == 0) {
    voice.Position = copy.start;
  } else {
    // A reversed element starts at its far end: start 500, length 1000 and pitch 2 give 2500.
    voice.Position =
        SaturatingTrunc(static_cast<float>(element.length) * element.pitch + copy.start);
  }
  // The sum is made in 64 bits so it cannot overflow. A negative result leaves the position as it
  // was: position 100 with offset -300 stays at 100.
  const int64_t moved = int64_t{voice.Position} + element.offset;
  if (moved >= 0) voice.Position = ClampToInt32(moved);
  voice.PatternStart = voice.Position;
}

float PitchRatioFor(const ZoneRecord& zone, float keyPitch) noexcept {
  float cents = static_cast<float>(zone.transpose) + keyPitch;
  cents += static_cast<float>(zone.fineTune);
  // This test comes before the octave limits because a NaN would pass both comparisons. For a
  // normal sum, key pitch 6700 and transpose 500 make 7200 cents, one octave up, ratio 2.
  if (!std::isfinite(cents)) cents = kUnityCents;
  double octaves = (static_cast<double>(cents) - 6000.0) / 1200.0;
  if (octaves > kMostOctaves) octaves = kMostOctaves;
  if (octaves < -kMostOctaves) octaves = -kMostOctaves;
  return static_cast<float>(std::pow(2.0, octaves));
}

void StartPlaying(Voice& voice, const ZoneRecord& zone, VoiceZoneCopy& copy,
                  float keyPitch) noexcept {
  const int32_t mode = copy.playMode;
  PatternElement* element = nullptr;
  if (mode == kPlayModePattern || mode == kPlayModePatternCrossfade) {
    element = FirstPatternElement(copy);
  }
  if (element) {
    StartPattern(voice, copy, *element);
  } else {
    voice.Fraction = 0.0f;
    if (mode == 7) {
      SetScrub(voice, static_cast<float>(copy.scrub));
    } else if (mode == 1 && copy.jumpToStart != 0) {
      // Mode 1 begins at the region's end: start 1000 and length 500 give 1500. Without
      // jumpToStart it resumes from the stored play position like the other modes.
      voice.Position = ClampToInt32(int64_t{copy.start} + copy.length);
    } else {
      voice.Position = StartPosition(copy);
    }
  }
  voice.PitchRatio = PitchRatioFor(zone, keyPitch);
  // PitchRatio keeps the pitch of the key and tuning alone; the copy's own ratio enters only the
  // speed, and only when noControl is zero.
  voice.Speed = copy.noControl != 0 ? voice.PitchRatio : voice.PitchRatio * copy.pitchRatio;
  Increment(gPlayingVoiceCount);
}

EnvelopeRecord& EnvelopeOrOnOff(EnvelopeRecord* envelope) noexcept {
  return envelope ? *envelope : gOnOffEnvelope;
}

// The runner keeps a pointer to the envelope record, which must therefore outlive the voice's use
// of it. Level is not touched here; StartVoice zeroes it for the two filter sweeps.
template <typename Runner>
void LoadRunner(Runner& runner, EnvelopeRecord& envelope) noexcept {
  runner.AttackStep = envelope.steps[0];
  runner.DecayStep = envelope.steps[1];
  runner.ReleaseStep = envelope.steps[2];
  runner.AttackBuffers = envelope.durations[0];
  runner.DecayBuffers = envelope.durations[1];
  runner.ReleaseBuffers = envelope.durations[2];
  runner.Count = 0;
  runner.Stage = kStageAttack;
  runner.Envelope = &envelope;
}

// A Table number that names no Table reads the Default Table with the velocity as index.
float VelocityGainFor(const ZoneRecord& zone, const VoiceZoneCopy& copy, int32_t velocity) noexcept {
  const int32_t t = zone.velocityTable;
  if (t == kIgnoreTable) return 1.0f;
  const int32_t v = Bounded(velocity, 0, 127);
  const TableRecord* table =
      t >= 1 && t <= gTableCount && t <= kMaxTables ? gTables[t - 1] : nullptr;
  if (!table || !table->values) return gDefaultTable.values[v] / 127.0f;
  const int32_t length = Bounded(table->length, 1, kTableValueCount);
  // The factor is 1/128, spreading the velocities over the table: with length 256, velocity 64
  // reads entry 128 and velocity 127 reads entry 254. The bound keeps a bad stored length from
  // indexing outside the values.
  const int32_t index = Bounded(
      SaturatingTrunc(static_cast<float>(v) * static_cast<float>(table->length) * 0.0078125f), 0,
      length - 1);
  const float* values = copy.velocityCurve ? copy.velocityCurve : table->values;
  return values[index] / 127.0f;
}

}  // namespace

void StartVoice(Voice* voice, ZoneRecord* zone, int8_t layer, int32_t key,
                int32_t velocity) noexcept {
  if (!voice || !zone) return;
  const int32_t l = Bounded(layer, 0, kVoiceLayerCount - 1);
  const int32_t k = Bounded(key, 0, kKeyCount - 1);
  // The count lives in the zone and is shared by its voices; the pointer kept below lets a stolen
  // voice take itself off it again.
  ++zone->play.soundingVoices;
  voice->ZoneVoiceCount = &zone->play.soundingVoices;
  voice->Zone = zone;
  voice->ZoneFields = &zone->play;
  voice->ZoneCopy = zone->play;
  VoiceZoneCopy& copy = voice->ZoneCopy;

  const PresetRecord* preset = gEditedPreset.load(std::memory_order_acquire);
  voice->KeyHeld = 1;
  voice->Channel = preset ? preset->layerChannel[l] : 0;
  voice->Layer = l;
  // Changes the zone after the copy was made, so this voice keeps the pan values copied above.
  zone->play.panLeft = zone->play.panLeftPrevious;
  zone->play.panRight = zone->play.panRightPrevious;
  voice->Direction = copy.direction != 0 ? 1 : 0;
  // Must come before the start functions, which compute their positions from the copy's region.
  TakeLinkedRegion(*zone, copy);

  if (copy.type == kZoneRec) {
    StartRecording(*voice, copy);
  } else {
    StartPlaying(*voice, *zone, copy, preset ? preset->keyPitch[l][k] : kUnityCents);
  }

  // A voice started while the pedal flag is set counts as held, so KeyUpVoice only marks its key
  // up.
  voice->SostenutoHeld = gSostenutoFlags[l].load(std::memory_order_acquire);
  LoadRunner(voice->AmpEnvelope, EnvelopeOrOnOff(zone->ampEnvelope));
  LoadRunner(voice->WaveEnvelope, EnvelopeOrOnOff(zone->waveEnvelope));
  // With filter type 0 the two sweep runners are left unloaded; ReleaseVoice makes the same test
  // before it touches them.
  if (copy.filterType != 0) {
    LoadRunner(voice->FreqEnvelope, EnvelopeOrOnOff(zone->frequencyEnvelope));
    LoadRunner(voice->QEnvelope, EnvelopeOrOnOff(zone->qEnvelope));
    voice->FreqEnvelope.Level = 0.0f;
    voice->QEnvelope.Level = 0.0f;
    SetFilterFrequency(*voice, copy.filterType, copy.filterFrequency);
    SetFilterQ(*voice, copy.filterType, copy.filterQ);
  }

  voice->Key = k;
  voice->Depth = copy.resonanceDepth;
  voice->Resonance = copy.resonance;
  voice->Fuzz = copy.fuzz;
  voice->Spiral = copy.spiral;
  // A stolen voice can be restarted in place, so levels and phase from its last note must be
  // cleared.
  voice->AmpLevel = 0.0f;
  voice->WaveLevel = 0.0f;
  voice->OscillatorPhase = 0.0f;
  voice->VelocityGain = VelocityGainFor(*zone, copy, velocity);
}

void SetZoneRecordedLength(ZoneRecord* zone, int32_t frames) noexcept {
  if (!zone) return;
  VoiceZoneCopy& play = zone->play;
  // Room is what remains between the zone's start and the end of sample memory: with 10000 frames
  // and a start of 9000, a recording of 1500 is cut to 1000 and ends at 10000.
  const int64_t room = int64_t{gSampleFrames} - play.absoluteStart;
  const int32_t length = ClampToInt32(frames < room ? frames : room);
  play.baseLength = length;
  play.length = length;
  play.end = ClampToInt32(int64_t{play.absoluteStart} + length);
  // The zone's stored length setting is updated along with the play fields, so the two agree.
  zone->lengthUnits = UnitsOfFrames(length);
  zone->lengthRemainder = RemainderOfFrames(length);
}
