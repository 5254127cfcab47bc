// What each Zone editor panel shows of a zone: positions in both displays, settings, names of
// Tables, Envelopes, Patterns and linked zones, bus names, pop-up pictures; values read from
// files outside their range; and the Shift display per zone type.
#include <gtest/gtest.h>

#include "app/settings/AudioSetupPopups.h"
#include "data/records/EnvelopeRecord.h"
#include "data/records/PatternRecord.h"
#include "data/records/SampleFileRecord.h"
#include "data/records/TableRecord.h"
#include "data/setup/Preferences.h"
#include "platform/ui/drawing/Text.h"
#include "tests/ui/editors/ZoneEditorFixture.h"
#include "ui/editors/ZoneEditorPictures.h"

namespace {

// Fills zone records with chosen field values, brings them into the editor and compares what the
// drawing spy caught with the expected texts, faces and pictures. SetUp first puts two Tables, an
// Envelope and two Patterns into the libraries, so that zones can refer to them by number. A test
// sets its fields before Show, because Show draws from the record and draws nothing for a zone
// already shown. The spy's record grows until ClearDrawings, and TextIn, FaceIn and PictureIn read
// the last entry of a pane, so a check that something was not drawn needs a clear before it.
class ZoneContentsTest : public ZoneEditorTest {
 protected:
  void SetUp() override {
    // The base step starts the editor with its default zone at index 0, so the first zone a test
    // adds is index 1. The records added below stay in the libraries until the base TearDown calls
    // ClearAllLibraries.
    ZoneEditorTest::SetUp();
    for (const char* name : {"Ramp", "Steps"}) {
      auto* table = static_cast<TableRecord*>(AllocClear(sizeof(TableRecord)));
      SetField(table->name, name);
      table->length = 1;
      gTables[gTableCount++] = table;
    }
    auto* envelope = static_cast<EnvelopeRecord*>(AllocClear(sizeof(EnvelopeRecord)));
    SetField(envelope->name, "Swell");
    gEnvelopes[gEnvelopeCount++] = envelope;
    for (const char* name : {"Walk", "Run"}) {
      auto* pattern = static_cast<PatternRecord*>(AllocClear(sizeof(PatternRecord)));
      SetField(pattern->name, name);
      pattern->elementCount = 1;
      gPatterns[gPatternCount++] = pattern;
    }
  }
  // The number of the first fixture Table ("Ramp").
  int32_t FirstTable() const { return gTableCount - 1; }
};

// A pattern-mode Play zone in the millisecond display and then in kSamples.
TEST_F(ZoneContentsTest, PlayPanelShowsTheZoneInBothDisplays) {
  AddZone(kZonePlay, 0, "Partner");
  // Byte A5 is the bullet in Mac Roman; the spy reports UTF-8, so the name is expected back with
  // U+2022.
  ZoneRecord* zone = AddZone(kZonePlay, kPlayModePattern, "Lead \xA5 line");
  zone->startUnits = 10;
  zone->startRemainder = 0;
  // 215 x 1024 + 340 = 220500 frames, which is 5.000 seconds at 44100 frames a second.
  zone->lengthUnits = 215;
  zone->lengthRemainder = 340;
  // Numbers below 1 name no Table but can have a meaning of their own: -2 here reads "Ignore",
  // while 0 in the absolute start reads "--".
  zone->relativeStartTable = -2;
  zone->lengthTable = FirstTable();
  zone->absoluteStartTable = 0;
  // Hundredths of a semitone: -250 shows as -2, the part below a whole semitone being dropped
  // towards zero.
  zone->transpose = -250;
  zone->fineTune = 5;
  // The envelope field is an index from 0, while its pane's value counts from 1, hence
  // gEnvelopeCount below. The Pattern field counts from 1 itself, so gPatternCount is "Run" and
  // equals the pane's value.
  zone->ampEnvelopeIndex = gEnvelopeCount - 1;
  zone->levelSetting = 80;
  zone->panSetting = -20;
  zone->patternSetting = gPatternCount;
  zone->patternSelectTable = FirstTable() + 1;
  // An index from 0: zone 1 is "Partner", and the zone under test is index 2, shown as number 3.
  zone->play.linkedZone = 1;
  zone->outputSetting = 2;
  zone->play.voiceLimit = 16;
  Show(2);
  EXPECT_EQ(TextIn(kZoneNamePane), "Lead \u2022 line");
  EXPECT_EQ(TextIn(kZoneNumberPane), "3");
  EXPECT_EQ(TextIn(26), "0.232");  // 10 x 1024 frames
  EXPECT_EQ(TextIn(28), "5.000");
  EXPECT_EQ(FaceIn(26), kItalicFace);  // linked: the region is the partner's
  EXPECT_FALSE(Active(26));
  EXPECT_EQ(TextIn(27), "Ignore");
  EXPECT_EQ(TextIn(29), "Ramp");
  EXPECT_EQ(TextIn(31), "--");
  EXPECT_EQ(TextIn(32), "-2");
  EXPECT_EQ(FaceIn(32), 1);  // a fine tune hides behind the semitones
  EXPECT_EQ(TextIn(37), "Swell");
  EXPECT_EQ(ZonePane(37)->value, gEnvelopeCount);
  EXPECT_EQ(TextIn(39), "80");
  EXPECT_EQ(TextIn(41), "-20");
  EXPECT_EQ(TextIn(kInputOrLinkPane), "Partner");
  EXPECT_EQ(TextIn(43), "Run");
  EXPECT_EQ(ZonePane(43)->value, gPatternCount);
  EXPECT_EQ(TextIn(44), "Steps");
  EXPECT_TRUE(LooseText("Pat"));
  EXPECT_TRUE(LooseText("Play"));
  EXPECT_EQ(PictureIn(kZoneTypePane), 150);
  EXPECT_EQ(PictureIn(kPlayModePane), 179);
  EXPECT_EQ(PictureIn(kPane35OptionPane), 188);
  EXPECT_EQ(PictureIn(kInputFramePane), kLinkFramePicture);
  EXPECT_EQ(PictureIn(kOutputFramePane), kOutputFramePicture);

  // Changing the preference redraws nothing by itself, and Show(2) would skip the zone already
  // shown, so the panel is drawn again with ReshowZoneEditor.
  gPreferences.showLengthInKSamples = 1;
  ClearDrawings();
  ReshowZoneEditor();
  EXPECT_EQ(TextIn(26), "10");
  // The start has remainder 0 and the length 340; the length's face is higher by 1, the same bit
  // that marks the hidden fine tune in pane 32.
  EXPECT_EQ(FaceIn(26), 64 | kItalicFace);
  EXPECT_EQ(TextIn(28), "215");
  EXPECT_EQ(FaceIn(28), 65 | kItalicFace);
  Capture("play-panel-ksamples");
}

// Every number a zone file can hold that is used as an index, out of range.
TEST_F(ZoneContentsTest, IndexesOutOfRangeShowDashesOrNoPicture) {
  ZoneRecord* zone = AddZone(kZonePlay, 12, "Damaged");
  zone->filterPanelShown = 1;
  zone->play.filterType = 9;
  zone->ampEnvelopeIndex = 99;
  zone->frequencyEnvelopeIndex = -1;
  // One past the last Table: numbers count from 1, so gTableCount itself would still be valid.
  zone->lengthTable = gTableCount + 1;
  zone->play.linkedZone = 500;
  zone->outputSetting = 7;
  zone->play.voiceLimit = 5;
  Show(1);
  EXPECT_EQ(TextIn(37), "--");
  EXPECT_EQ(TextIn(20), "--");
  EXPECT_EQ(TextIn(29), "--");
  EXPECT_EQ(TextIn(kInputOrLinkPane), "None");
  EXPECT_EQ(TextIn(kOutputPane), "--");
  EXPECT_EQ(PictureIn(kPlayModePane), 0);
  EXPECT_EQ(PictureIn(kPane35OptionPane), 0);
  // PictureIn gives 0 for a pane without a picture, so the bad filter type must leave all five
  // panes bare.
  for (int16_t pane = 13; pane <= 17; ++pane) EXPECT_EQ(PictureIn(pane), 0) << pane;
  EXPECT_TRUE(LooseText("Fuz"));

  struct PatternCase {
    int32_t number;
    const char* shown;
  };
  // SetUp's Patterns are the whole library, so the valid numbers are 1 and 2. The cases try 0, 3
  // and -3, and then 1 to show that a good number still gets its name.
  for (const PatternCase& c : {PatternCase{0, "--"}, PatternCase{gPatternCount + 1, "--"}, PatternCase{-3, "--"},
                               PatternCase{1, "Walk"}}) {
    // A new zone for each case, because changing the number in the zone already shown would draw
    // nothing on Show.
    ZoneRecord* pattern = AddZone(kZonePlay, kPlayModePatternCrossfade);
    pattern->patternSetting = c.number;
    Show(gZoneCount - 1);
    EXPECT_EQ(TextIn(43), c.shown) << c.number;
  }
  ZoneRecord* rec = AddZone(kZoneRec);
  rec->inputSetting = -1;
  Show(gZoneCount - 1);
  EXPECT_EQ(TextIn(kInputOrLinkPane), "--");
}

TEST_F(ZoneContentsTest, RecPanelShowsItsSettingsAndADynamicLengthInItalics) {
  ZoneRecord* zone = AddZone(kZoneRec, 0, "Catch");
  // -1 in the length Table stands for a dynamic length: pane 29 says so in place of a Table name,
  // and the length in pane 28 turns italic.
  zone->lengthTable = -1;
  zone->inputLevelSetting = 90;
  zone->feedbackSetting = 30;
  zone->gateOnSetting = 12;
  zone->thresholdTable = FirstTable();
  zone->play.overdub = 1;
  zone->play.autoSave = 0;
  // Input and output settings index their name lists from 0. The output is left as InitZoneRecord
  // made it and is expected to show entry 0.
  zone->inputSetting = 1;
  SetField(gZoneInputNames[1], "B: 3 + 4");
  SetField(gZoneOutputNames[0], "A: None");
  Show(1);
  EXPECT_EQ(TextIn(29), "Dynamic");
  EXPECT_EQ(FaceIn(28), kItalicFace);
  EXPECT_EQ(TextIn(45), "90");
  EXPECT_EQ(TextIn(49), "30");
  EXPECT_EQ(TextIn(53), "12");
  EXPECT_EQ(TextIn(54), "Ramp");
  EXPECT_EQ(TextIn(kInputOrLinkPane), "B: 3 + 4");
  EXPECT_EQ(TextIn(kOutputPane), "A: None");
  EXPECT_TRUE(LooseText("Out"));
  EXPECT_TRUE(LooseText("TOn"));
  EXPECT_TRUE(LooseText("Rec."));
  EXPECT_EQ(PictureIn(kRecOptionPane), 156);
  EXPECT_EQ(PictureIn(kPane35OptionPane), 192);
  EXPECT_EQ(PictureIn(kInputFramePane), kRecInputFramePicture);
  EXPECT_TRUE(DrewPicture(kPanelPicturePane, kRecPicture));
}

TEST_F(ZoneContentsTest, LoadLSesCopyDynLAndModeNinePanelsShowTheirOwnPanes) {
  auto* file = static_cast<SampleFileRecord*>(AllocClear(sizeof(SampleFileRecord)));
  file->channels = 2;
  gSampleFiles[gSampleFileCount++] = file;
  ZoneRecord* load = AddZone(kZoneLoad, 0, "Loader");
  // The panel shows the name kept in the zone; the sample file record above is never given one.
  SetField(load->loadFileName, "Drums take 3");
  load->loadFileNumber = gSampleFileCount;
  load->playStereoFile = 1;
  Show(gZoneCount - 1);
  EXPECT_EQ(TextIn(55), "Drums take 3");
  EXPECT_EQ(PictureIn(56), kCheckOnPicture);
  EXPECT_EQ(PictureIn(57), 0);
  EXPECT_TRUE(LooseText("Play Stereo File"));
  EXPECT_TRUE(DrewPicture(kPanelPicturePane, kLoadPicture));

  ZoneRecord* lses = AddZone(kZoneLSes);
  // One field feeds two panes: the recording's name pads it to three digits, the number pane shows
  // it plain.
  lses->recordingBase = 7;
  Show(gZoneCount - 1);
  EXPECT_EQ(TextIn(58), "Rec 007");
  EXPECT_EQ(TextIn(59), "7");

  ZoneRecord* copy = AddZone(kZoneCopy);
  copy->copySource = 1;
  copy->copyOffsetUnits = 43;
  copy->copyOffsetRemainder = 68;  // 44100 frames
  Show(gZoneCount - 1);
  EXPECT_EQ(TextIn(60), "Output");
  EXPECT_EQ(TextIn(61), "1.000");

  ZoneRecord* dynl = AddZone(kZoneDynL);
  dynl->rangeUnits = 86;
  dynl->rangeRemainder = 136;  // 88200 frames
  dynl->dynMode = 1;
  dynl->dynLevel = 55;
  Show(gZoneCount - 1);
  EXPECT_EQ(TextIn(28), "2.000");  // the range, not the length
  EXPECT_EQ(PictureIn(63), 0);
  EXPECT_EQ(PictureIn(64), kRadioMarkPicture);
  EXPECT_EQ(TextIn(69), "55");
  EXPECT_TRUE(LooseText("Listen"));

  ZoneRecord* wave = AddZone(kZonePlay, 9);
  // As a wave table, 0 is the built-in "Saw", whereas in the Table fields of the other panels 0
  // shows dashes. Numbers from 1 are library Tables here too.
  wave->waveTableANumber = 0;
  wave->waveTableBNumber = FirstTable() + 1;
  // The panels shown earlier in this test may have drawn into pane 26; without this clear their
  // text would still be found and the empty check at the end would fail.
  ClearDrawings();
  Show(gZoneCount - 1);
  EXPECT_EQ(TextIn(78), "Saw");
  EXPECT_EQ(TextIn(79), "Steps");
  EXPECT_EQ(TextIn(43), "?");
  EXPECT_EQ(TextIn(44), "--");
  EXPECT_EQ(PictureIn(kPlayModePane), 175);
  EXPECT_EQ(TextIn(26), "");  // no positions in this panel
}

// The Shift display of each type in kSamples, drawn once; and in milliseconds the positions
// stay.
TEST_F(ZoneContentsTest, ShiftDisplayShowsTheSecondValuesOnce) {
  gPreferences.showLengthInKSamples = 1;
  struct Case {
    int32_t type;
    int32_t mode;
    std::vector<std::pair<int16_t, std::string>> alternate;
    std::vector<std::pair<int16_t, std::string>> normal;
  };
  // Normal panes show units and Shift shows remainders: a start of 2 units and 3 frames reads "2",
  // then "3". Other panes swap to another setting, such as resonance 64 to depth 40 in pane 43.
  // The 215 and 340 of the length are not set in the loop; they come from InitZoneRecord.
  const Case cases[] = {
      {kZonePlay, 8, {{26, "3"}, {28, "340"}, {30, "9"}, {32, "5"}, {39, "Vel"}, {40, "Steps"}, {43, "40"}},
       {{26, "2"}, {28, "215"}, {30, "4"}, {32, "-2"}, {39, "80"}, {40, "--"}, {43, "64"}}},
      {kZoneRec, 0, {{26, "3"}, {30, "9"}, {45, "Right"}, {47, "-20"}, {53, "6"}},
       {{26, "2"}, {30, "4"}, {45, "100"}, {47, "80"}, {53, "0"}}},
      {kZoneCopy, 0, {{26, "3"}, {28, "340"}, {61, "11"}, {62, "12"}}, {{61, "1"}, {62, "1"}}},
      {kZoneLoad, 0, {{26, "3"}, {28, "340"}}, {{26, "2"}, {28, "215"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ZoneRecord* zone = AddZone(c.type, c.mode);
    zone->startUnits = 2;
    zone->startRemainder = 3;
    zone->rangeUnits = 4;
    zone->rangeRemainder = 9;
    zone->copyOffsetUnits = 1;
    zone->copyOffsetRemainder = 11;
    zone->copyLengthUnits = 1;
    zone->copyLengthRemainder = 12;
    zone->fineTune = 5;
    zone->transpose = -200;
    zone->levelSetting = 80;
    zone->velocityTable = FirstTable() + 1;
    zone->resonanceSetting = 64;
    zone->depthSetting = 40;
    zone->inputChannelsSetting = 2;
    zone->panSetting = -20;
    zone->gateOffSetting = 6;
    Show(gZoneCount - 1);
    // Drops what Show drew, so that the texts and labels checked next can only come from the Shift
    // display.
    ClearDrawings();
    ShowAlternateZoneValues();
    EXPECT_EQ(gAlternateZoneValuesShown, 1);
    for (const auto& [pane, text] : c.alternate) EXPECT_EQ(TextIn(pane), text) << "pane " << pane;
    EXPECT_EQ(LooseText("Dpt"), c.type == kZonePlay);
    EXPECT_EQ(LooseText("TOf"), c.type == kZoneRec);
    // A second call while the Shift values are up must draw nothing, so a held key does not
    // repaint the panes over and over.
    ClearDrawings();
    ShowAlternateZoneValues();
    EXPECT_TRUE(gPaneDrawings.empty());
    EXPECT_TRUE(gLooseTexts.empty());
    ShowNormalZoneValues();
    EXPECT_EQ(gAlternateZoneValuesShown, 0);
    for (const auto& [pane, text] : c.normal) EXPECT_EQ(TextIn(pane), text) << "pane " << pane;
  }

  gPreferences.showLengthInKSamples = 0;
  ZoneRecord* zone = AddZone(kZonePlay);
  zone->fineTune = -7;
  Show(gZoneCount - 1);
  ClearDrawings();
  // The loop left the normal values showing, so this call does draw. Only the position panes 26
  // and 28 must stay untouched, which is checked by their having no entry at all in the spy's map.
  ShowAlternateZoneValues();
  EXPECT_EQ(TextIn(32), "-7");
  EXPECT_EQ(TextIn(39), "Vel");
  EXPECT_EQ(gPaneDrawings.count(26), 0u);
  EXPECT_EQ(gPaneDrawings.count(28), 0u);
}

}  // namespace
