/*
 * Starts and releases single voices by direct calls and reads the voice's fields back, without
 * rendering a buffer. StartVoice is given a zone, a layer, a key and a velocity. From these, the
 * current Preset and the Table, Pattern and zone libraries it works out speed, first position,
 * gain, envelopes and a private copy of the zone's play fields. ReleaseVoice then turns the levels
 * reached so far into release steps. The tests write global library entries that point at their
 * own local records, so those entries and counts have to be cleared before the records go.
 */
#include "engine/voices/ReleaseVoice.h"
#include "engine/voices/StartVoice.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/EngineFixture.h"
#include "data/records/BuiltinTables.h"
#include "data/records/EnvelopeDefaults.h"
#include "data/libraries/Libraries.h"
#include "data/records/PatternRecord.h"
#include "data/records/PresetRecord.h"
#include "data/records/TableRecord.h"
#include "engine/devices/AudioDevices.h"
#include "engine/memory/AudioMemory.h"
#include "engine/render/EnvelopeTiming.h"
#include "engine/voices/VoicePool.h"

namespace {

// The zone covers frames 10000 to 11000 on a stereo device with 64-frame buffers. The positions
// and buffer counts expected in the tests follow from these numbers.
struct StartVoiceTest : EngineFixture {
  void SetUp() override {
    EngineFixture::SetUp();
    StartEngine({1, {2}}, 64);
    zone = MakeZone(10000, 1000);
  }
  // The counts go to zero here because some tests leave a Pattern or Table count set after their
  // local records have gone.
  void TearDown() override {
    gTableCount = 0;
    gPatternCount = 0;
    gZoneCount = 0;
    EngineFixture::TearDown();
  }
  ZoneRecord* zone = nullptr;
};

// Pitches are in cents, with 6000 as unity. The zone's own ratio multiplies the speed only when
// noControl is 0: a key pitch of 7200 gives 2^(1200/1200) = 2, and 2 × 1.5 = 3. With noControl at
// 1, the first row's ratio of 1.5 is left out and the speed stays 1.
struct PitchCase {
  int32_t transpose, fineTune;
  float keyPitch;
  int32_t noControl;
  float zoneRatio;
  double pitchRatio, speed;
};

// 2^((t + k + f − 6000) / 1200), worked by hand.
const PitchCase kPitches[] = {
    {0, 0, 6000.0f, 1, 1.5f, 1.0, 1.0},
    {0, 0, 7200.0f, 0, 1.5f, 2.0, 3.0},
    {0, 0, 4800.0f, 0, 1.0f, 0.5, 0.5},
    {100, 50, 6000.0f, 1, 1.0f, 1.0905077326652577, 1.0905077326652577},
    {0, 0, NAN, 1, 1.0f, 1.0, 1.0},              // not a number: unity
    {0, 0, 1.0e9f, 1, 1.0f, 65536.0, 65536.0},   // held at 16 octaves
    {0, 0, -1.0e9f, 1, 1.0f, 1.0 / 65536, 1.0 / 65536},
};

}  // namespace

TEST_F(StartVoiceTest, PitchRatioAndSpeed) {
  for (const PitchCase& c : kPitches) {
    SCOPED_TRACE(c.keyPitch);
    zone->transpose = c.transpose;
    zone->fineTune = c.fineTune;
    zone->play.noControl = c.noControl;
    zone->play.pitchRatio = c.zoneRatio;
    // The pitch is looked up by layer and key, so the indexes must match the 0 and 60 passed to
    // StartVoice.
    gCurrentPreset.keyPitch[0][60] = c.keyPitch;
    Voice voice;
    StartVoice(&voice, zone, 0, 60, 100);
    // The tolerance scales with the expected value, because the cases run from 1/65536 to 65536
    // and one fixed margin would not suit both ends.
    EXPECT_NEAR(voice.PitchRatio, c.pitchRatio, 1e-6 * c.pitchRatio);
    EXPECT_NEAR(voice.Speed, c.speed, 1e-6 * c.speed);
  }
}

// With jumpToStart set, mode 0 begins at the region's start, 10000, and mode 1 at its end, 11000;
// without it both take playPosition, 10500. Mode 7 leaves the position alone and turns scrub into
// a speed of |scrub − 64| / 8: 127 gives 63 / 8 = 7.875 forward, and 0 gives 64 / 8 = 8 with
// direction 1.
TEST_F(StartVoiceTest, StartPositionsByModeAndStartChoice) {
  struct Case {
    int32_t mode, jumpToStart, scrub;
    int32_t position, direction;
    float scrubSpeed;
  };
  const Case cases[] = {
      {0, 1, 0, 10000, 0, 0.0f},   {0, 0, 0, 10500, 0, 0.0f},  {1, 1, 0, 11000, 0, 0.0f},
      {1, 0, 0, 10500, 0, 0.0f},   {7, 1, 64, -1, 0, 0.0f},    {7, 1, 127, -1, 0, 7.875f},
      {7, 1, 0, -1, 1, 8.0f},      {7, 1, 63, -1, 1, 0.125f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 1000 + c.scrub);
    zone->play.playMode = c.mode;
    zone->play.jumpToStart = c.jumpToStart;
    zone->play.playPosition = 10500;
    zone->play.scrub = c.scrub;
    Voice voice;
    // Stale values show what StartVoice writes: the fraction has to be cleared in each mode
    // tested, while −1 has to survive in mode 7.
    voice.Position = -1;
    voice.Fraction = 3.5f;
    StartVoice(&voice, zone, 0, 60, 100);
    EXPECT_EQ(voice.Position, c.position);
    EXPECT_EQ(voice.Fraction, 0.0f);
    // Direction and scrub speed are compared only here, so the zeros in the rows of other modes
    // are fillers.
    if (c.mode == 7) {
      EXPECT_EQ(voice.Direction, c.direction);
      EXPECT_EQ(voice.ScrubSpeed, c.scrubSpeed);
    }
  }
}

// The first element decides where a Pattern voice begins. Going forward it is start + offset, here
// 10000 + 300. Going backward it is the far end of the element, 10000 + 400 × 0.5 = 10200.
// Starting also brings the element's previous amplitude and pan up to its current ones, so that
// the first step has no older value to move from.
TEST_F(StartVoiceTest, PatternModesStartOnTheirElement) {
  PatternRecord pattern{};
  PatternElement& own = pattern.firstElement;
  own.amplitude = 0.7f;
  own.pan = 0.2f;
  zone->play.playMode = kPlayModePattern;
  zone->play.patternElements = &own;
  struct Case {
    int32_t offset, direction, length, patternNumber;
    float pitch;
    int32_t position;
  };
  const Case cases[] = {
      {300, 0, 0, 0, 1.0f, 10300},      // start + offset
      {-20000, 0, 0, 0, 1.0f, 10000},   // an offset below frame 0 is left out
      {0, 1, 400, 0, 0.5f, 10200},      // backward: trunc(length × pitch + start)
      {300, 0, 0, 99, 1.0f, 10300},     // no Pattern 99: the zone's own element
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    own.offset = c.offset;
    own.direction = c.direction;
    own.length = c.length;
    own.pitch = c.pitch;
    zone->play.patternNumber = c.patternNumber;
    // Cleared on each round; otherwise the values written by the round before would satisfy the
    // checks below.
    own.amplitudePrevious = own.panPrevious = 0.0f;
    Voice voice;
    StartVoice(&voice, zone, 0, 60, 100);
    EXPECT_EQ(voice.Position, c.position);
    EXPECT_EQ(voice.PatternStart, c.position);
    EXPECT_EQ(voice.ElementRepeat, 0);
    // The voice's element keeps the offset as given, even the −20000 that was left out of the
    // position.
    EXPECT_EQ(voice.CurrentElement.offset, c.offset);
    EXPECT_EQ(own.amplitudePrevious, 0.7f);
    EXPECT_EQ(own.panPrevious, 0.2f);
  }
  // Pattern 1 of the library is used by number.
  PatternRecord chosen{};
  // Pattern numbers count from 1, so number 1 is gPatterns[0]. The zone still points at its own
  // element, whose offset is 300 from the last case; 10005 and not 10300 shows that the library
  // Pattern wins.
  chosen.firstElement.offset = 5;
  gPatterns[0] = &chosen;
  gPatternCount = 1;
  zone->play.patternNumber = 1;
  Voice voice;
  StartVoice(&voice, zone, 0, 60, 100);
  EXPECT_EQ(voice.Position, 10005);
  gPatterns[0] = nullptr;
  // Neither a Pattern nor elements: the start of the other modes.
  zone->play.patternNumber = 0;
  zone->play.patternElements = nullptr;
  StartVoice(&voice, zone, 0, 60, 100);
  EXPECT_EQ(voice.Position, 10000);
}

// The gain is the table's value divided by 127. Table numbers count from 1; 0, −1, −7 and the
// absent 50 all play through the default table, where velocity 100 gives 100 / 127. Number −2 uses
// no table and gives full gain even at velocity 10.
TEST_F(StartVoiceTest, VelocityGainThroughItsTable) {
  TableRecord half{};
  float halfValues[kTableValueCount];
  // Each value is a quarter of its index, so the gain tells which index was read: 511 / 4 =
  // 127.75.
  for (int i = 0; i < kTableValueCount; ++i) halfValues[i] = static_cast<float>(i) / 4.0f;
  half.length = 64;
  half.values = halfValues;
  TableRecord tooLong = half;
  tooLong.length = 600;  // as a file may say: index 595 would lie past the values
  gTables[0] = &half;
  gTables[1] = &tooLong;
  gTableCount = 2;
  struct Case {
    int32_t table, velocity;
    float gain;
  };
  const Case cases[] = {
      {-2, 10, 1.0f},               {0, 127, 1.0f},           {0, 100, 100.0f / 127},
      {-1, 100, 100.0f / 127},      {50, 100, 100.0f / 127},  {-7, 100, 100.0f / 127},
      {1, 100, 12.5f / 127},        // index trunc(100 × 64 / 128) = 50, value 12.5
      {2, 127, 127.75f / 127},      // index held at 511
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table * 1000 + c.velocity);
    zone->velocityTable = c.table;
    // The zone holds both the table's number and a pointer to its values, and the two must agree.
    // Numbers without a record here get the default table's values.
    zone->play.velocityCurve = c.table == 1 || c.table == 2 ? gTables[c.table - 1]->values : gDefaultTable.values;
    Voice voice;
    StartVoice(&voice, zone, 0, 60, c.velocity);
    EXPECT_FLOAT_EQ(voice.VelocityGain, c.gain);
  }
  gTables[0] = gTables[1] = nullptr;
}

// Two voices on one zone share its counter. The expected pans show an order: the voice copies the
// zone's fields first, and only then does the zone's pan take its previous value, 0.9 on the left.
TEST_F(StartVoiceTest, CountersPanGainsLayerAndEnvelopes) {
  zone->play.panLeft = 0.3f;
  zone->play.panLeftPrevious = 0.9f;
  zone->play.panRight = 0.4f;
  zone->play.panRightPrevious = 0.6f;
  // Index 3 here and in the sostenuto flags is the layer passed to StartVoice. The channel, 5, is
  // what the Preset gives for that layer.
  gCurrentPreset.layerChannel[3] = 5;
  gSostenutoFlags[3].store(1);
  zone->ampEnvelope = nullptr;  // a null Envelope plays as "On Off"
  Voice* first = PopFreeVoice();
  Voice* second = PopFreeVoice();
  StartVoice(first, zone, 3, 61, 100);
  StartVoice(second, zone, 3, 62, 100);
  EXPECT_EQ(zone->play.soundingVoices, 2);
  EXPECT_EQ(*second->ZoneVoiceCount, 2);
  EXPECT_EQ(gPlayingVoiceCount.load(), 2);
  EXPECT_EQ(zone->play.panLeft, 0.9f);
  EXPECT_EQ(zone->play.panRight, 0.6f);
  EXPECT_EQ(first->ZoneCopy.panLeft, 0.3f);  // the copy was taken first
  EXPECT_EQ(second->Channel, 5);
  EXPECT_EQ(second->Layer, 3);
  EXPECT_EQ(second->Key, 62);
  EXPECT_EQ(second->KeyHeld, 1);
  EXPECT_EQ(second->SostenutoHeld, 1);
  EXPECT_EQ(second->AmpEnvelope.Envelope, &gOnOffEnvelope);
  EXPECT_EQ(second->AmpEnvelope.Stage, kStageAttack);
  EXPECT_EQ(second->AmpEnvelope.AttackBuffers, 1);
  EXPECT_EQ(second->AmpLevel, 0.0f);
  // ZoneFields points at the live zone, so later changes to it are seen there, while ZoneCopy
  // keeps the values taken at the start.
  EXPECT_EQ(second->ZoneFields, &zone->play);
}

// Unlike Table and Pattern numbers, linkedZone is an index from 0: 1 means gZones[1], with its
// region 30000 to 30500. The index 700 is past gZoneCount, so the voice falls back on its own
// region.
TEST_F(StartVoiceTest, LinkedRegionComesFromTheLinkedZoneWhenItExists) {
  ZoneRecord* other = MakeZone(30000, 500);
  gZones[0] = zone;
  gZones[1] = other;
  gZoneCount = 2;
  zone->play.linkedZone = 1;
  Voice voice;
  StartVoice(&voice, zone, 0, 60, 100);
  EXPECT_EQ(voice.ZoneCopy.start, 30000);
  EXPECT_EQ(voice.ZoneCopy.end, 30500);
  EXPECT_EQ(voice.Position, 30000);
  zone->play.linkedZone = 700;  // no such zone: its own region
  StartVoice(&voice, zone, 0, 60, 100);
  EXPECT_EQ(voice.ZoneCopy.start, 10000);
  gZones[0] = gZones[1] = nullptr;
}

// A dynamic length of −1 lets a recording run from its start to the end of the Sample Buffer.
// Writing begins at 10000, while the position for listening lies four buffers on, at 10000 + 4 ×
// 64 = 10256.
TEST_F(StartVoiceTest, RecordingVoicesAndTheDynamicLength) {
  zone->play.type = kZoneRec;
  zone->play.dynamicLength = -1;
  zone->play.absoluteStart = 10000;
  Voice voice;
  StartVoice(&voice, zone, 0, 60, 100);
  EXPECT_EQ(gRecordingVoiceCount.load(), 1);
  EXPECT_EQ(voice.WritePosition, 10000);
  EXPECT_EQ(voice.Position, 10000 + 4 * 64);
  EXPECT_EQ(voice.ZoneCopy.length, gSampleFrames - 10000);
  EXPECT_EQ(voice.ZoneCopy.end, gSampleFrames);
  EXPECT_EQ(voice.FirstPass, 1);
  EXPECT_EQ(voice.RecordGain, 1.0f);

  // The length is also kept as units of 1024 frames and a remainder: 9 × 1024 + 784 = 10000.
  SetZoneRecordedLength(zone, 10000);
  EXPECT_EQ(zone->play.length, 10000);
  EXPECT_EQ(zone->play.baseLength, 10000);
  EXPECT_EQ(zone->play.end, 20000);
  EXPECT_EQ(zone->lengthUnits, 9);
  EXPECT_EQ(zone->lengthRemainder, 784);
  SetZoneRecordedLength(zone, gSampleFrames);  // more than remains: what remains
  EXPECT_EQ(zone->play.length, gSampleFrames - 10000);
  EXPECT_EQ(zone->play.end, gSampleFrames);

  // A region shorter than the monitor's lag of 4 input buffers: the lag is taken within it.
  zone->play.dynamicLength = 0;
  // Start, length and end are set together, since they have to describe one region. The lag of 256
  // frames wraps in the 100-frame region to 56, so the voice starts at 10056.
  zone->play.start = 10000;
  zone->play.length = 100;
  zone->play.end = 10100;
  StartVoice(&voice, zone, 0, 60, 100);
  EXPECT_EQ(voice.Position, 10000 + 256 % 100);
}

TEST_F(StartVoiceTest, AFilterTakesItsSweepsAndFirstCoefficients) {
  EnvelopeRecord sweep{};
  sweep.attack = 9;
  sweep.release = 9;
  sweep.sustain = 50;
  // The rates have to be computed from the settings before a voice starts on the Envelope; an
  // attack of 9 comes to 35 buffers at this buffer size.
  ComputeEnvelopeRates(sweep);
  zone->frequencyEnvelope = &sweep;
  zone->play.filterType = 2;
  zone->play.filterFrequency = 0.2f;
  zone->play.filterQ = 0.8f;
  Voice voice;
  // A level left from earlier use of the voice must not carry over, or the sweep would begin part
  // way up.
  voice.FreqEnvelope.Level = 0.7f;
  StartVoice(&voice, zone, 0, 60, 100);
  EXPECT_EQ(voice.FreqEnvelope.Envelope, &sweep);
  EXPECT_EQ(voice.FreqEnvelope.AttackBuffers, 35);
  EXPECT_EQ(voice.FreqEnvelope.Level, 0.0f);
  EXPECT_NEAR(voice.BiquadA0, 0.12260978722416521, 1e-7);  // from f = 0.2f, q = 0.8f
}

// Each release step is the level reached, negated and divided by the release's length in buffers,
// so a release during the attack falls from where it stands. The quick Envelope takes one buffer
// and its step is the whole −0.4. ReleaseVoice returns 1 only when it begins a release, and 0 for
// a voice already releasing or done.
TEST_F(StartVoiceTest, ReleaseVoiceReleasesSweepsButNotTheWaveMix) {
  EnvelopeRecord slow{};
  slow.release = 9;  // 35 buffers at 64 frames
  ComputeEnvelopeRates(slow);
  EnvelopeRecord quick{};
  quick.release = 0;  // one buffer
  ComputeEnvelopeRates(quick);
  zone->ampEnvelope = &slow;
  zone->frequencyEnvelope = &quick;
  zone->qEnvelope = &slow;
  zone->play.filterType = 1;
  Voice voice;
  StartVoice(&voice, zone, 0, 60, 100);
  // The levels are set after StartVoice because starting puts them at zero.
  voice.AmpLevel = 0.7f;
  voice.FreqEnvelope.Level = 0.4f;
  voice.QEnvelope.Level = 0.35f;
  // Changed after the rates were computed and the voice started, so the step below shows that the
  // setting is read at the release. Entry 0 of the time table is the one that belongs to 99.
  slow.release = 250;  // a setting out of range is held to 99
  EXPECT_EQ(ReleaseVoice(voice), 1);
  EXPECT_EQ(voice.AmpEnvelope.Stage, kStageRelease);
  EXPECT_FLOAT_EQ(voice.AmpEnvelope.ReleaseStep, -0.7f / gEnvelopeTimeTable[0]);
  EXPECT_EQ(voice.FreqEnvelope.Stage, kStageRelease);
  EXPECT_FLOAT_EQ(voice.FreqEnvelope.ReleaseStep, -0.4f);
  EXPECT_FLOAT_EQ(voice.QEnvelope.ReleaseStep, -0.35f / gEnvelopeTimeTable[0]);
  EXPECT_EQ(voice.WaveEnvelope.Stage, kStageAttack);
  EXPECT_EQ(ReleaseVoice(voice), 0);
  voice.AmpEnvelope.Stage = kStageDone;
  EXPECT_EQ(ReleaseVoice(voice), 0);

  // A recording fades out instead, once.
  Voice recording;
  // This voice never went through StartVoice; the type in its own zone copy is enough to make
  // ReleaseVoice treat it as a recording.
  recording.ZoneCopy.type = kZoneRec;
  recording.AmpEnvelope.Stage = kStageSustain;
  EXPECT_EQ(ReleaseVoice(recording), 1);
  EXPECT_EQ(recording.FadeOut, 1);
  EXPECT_EQ(recording.AmpEnvelope.Stage, kStageRelease);
  EXPECT_EQ(ReleaseVoice(recording), 0);
}
