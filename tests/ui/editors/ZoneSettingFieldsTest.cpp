// The Zone editor's type, play mode, choice, number, filter and Table panes through their
// handlers with real Qt input: the fields written and derived, the pictures drawn, the panel
// switches, and the Envelope and Pattern rows through the placeholders' records.
#include <QMenu>
#include <QTest>
#include <cmath>

#include "app/menus/MenuBar.h"
#include "app/menus/PopupMenus.h"
#include "data/libraries/EditorSelection.h"
#include "data/records/EnvelopeRecord.h"
#include "data/records/FilterCurves.h"
#include "data/records/PatternDefaults.h"
#include "data/records/PatternRecord.h"
#include "engine/devices/AudioDevices.h"
#include "platform/ui/events/Events.h"
#include "platform/ui/services/SystemServices.h"
#include "tests/ui/editors/ZoneHandlerFixture.h"
#include "ui/editors/TablePopups.h"
#include "ui/editors/ZonePanels.h"
#include "ui/editors/ZoneSettingFields.h"
#include "ui/editors/ZoneUndo.h"
#include "ui/libraries/EnvelopeLibrary.h"
#include "ui/libraries/PatternLibrary.h"

namespace {

// Drives one pane at a time and compares what the user set with what the engine reads. A test gets
// its zone from Shown, acts on a pane through Choose, TypeInto or ClickWith, then checks the
// setting fields of the record, the derived values in its play part, and often the picture, text
// or library rows. The undo state serves as a signal: it reads 0 after an edit, and tests that
// expect no snapshot set it to -1 beforehand. Envelopes, Patterns, filter curves and the output
// buffer size are globals, so tests fill them before the edit that reads them.
constexpr int16_t kShift = static_cast<int16_t>(kShiftKey);

// Adds the popup menus and a few helpers to the handler fixture. The tests name menu items by
// position, counted from 1, with 0 standing for a dismissed menu.
class ZoneSettingFieldsTest : public ZoneHandlerTest {
 protected:
  void SetUp() override {
    ZoneHandlerTest::SetUp();
    BuildPopupMenus();
  }
  // Brings a zone into the editor and returns it for direct changes. The play mode is also stored
  // as the setting, because the record holds the chosen mode apart from the one in its play part.
  // Drawings and placeholder calls are cleared last, so that what a test finds afterwards comes
  // from its own edit and not from showing the zone.
  ZoneRecord* Shown(int32_t type, int32_t mode = 0) {
    ZoneRecord* zone = AddZone(type, mode, "Edited");
    zone->playModeSetting = mode;
    Show(zone->index);
    ClearDrawings();
    ClearPlaceholderCalls();
    return zone;
  }
  // Appends Patterns to the global table and keeps the Pattern menu and library list in step with
  // it. Numbers count from 1 while table slots count from 0: with an empty table, the first
  // Pattern gets number 1 and goes into slot 0.
  static void AddPatterns(int count) {
    for (int i = 0; i < count; ++i) {
      auto* pattern = static_cast<PatternRecord*>(AllocClear(sizeof(PatternRecord)));
      InitNewPattern(*pattern, gPatternCount + 1);
      // The table keeps the pointer, so the record has to outlive this function and cannot be a
      // local.
      gPatterns[gPatternCount++] = pattern;
      AppendMenuItemText(kPatternMenuId, BoundedField(pattern->name));
    }
    // One rebuild after the loop is enough, since the list is made from the finished table.
    CreatePatternLibraryList();
  }
  // The Pattern Library's row of the 0-based Pattern.
  static std::string PatternRow(size_t pattern) {
    const std::vector<std::string> rows = ListWindowRows(kPatternLibrary);
    // A row past the end reads as an empty string, so a missing Pattern fails the comparison
    // instead of indexing outside the vector.
    return pattern < rows.size() ? rows[pattern] : "";
  }
  static bool Called(const std::string& call) {
    for (const std::string& c : gPlaceholderCalls)
      if (c == call) return true;
    return false;
  }
};

// Each row picks one menu item in a new zone and names the single field and the picture that must
// follow. The zone type matters as well as the pane: item 4 of kPane35OptionPane means auto save
// for a Rec. zone and protection for a Play zone.
TEST_F(ZoneSettingFieldsTest, ChoicesWriteTheirFieldsAndPictures) {
  struct Case {
    const char* what;
    int32_t type;
    int16_t pane;
    int item;
    int32_t ZoneRecord::*setting;  // or null for a play field
    // Used when setting is null; each row fills exactly one of the two member pointers, so the
    // check can choose between them.
    int32_t VoiceZoneCopy::*play;
    int32_t value;
    int16_t picture;
  };
  const Case cases[] = {
      {"Rec. overdub", kZoneRec, kRecOptionPane, 4, nullptr, &VoiceZoneCopy::overdub, 1, 156},
      {"restart", kZonePlay, kPositionOptionPane, 4, nullptr, &VoiceZoneCopy::jumpToStart, 1, 163},
      {"controllers continue", kZonePlay, kPane5OptionPane, 4, &ZoneRecord::continueSetting, nullptr, 1, 168},
      {"play once ignoring note-off", kZonePlay, kLoopPane, 5, nullptr, &VoiceZoneCopy::endMode, 2, 152},
      {"play once", kZonePlay, kLoopPane, 4, nullptr, &VoiceZoneCopy::endMode, 1, 164},
      {"Rec. auto save", kZoneRec, kPane35OptionPane, 4, nullptr, &VoiceZoneCopy::autoSave, 1, 158},
      {"not controlled", kZonePlay, kPane36OptionPane, 4, &ZoneRecord::noControlSetting, nullptr, 1, 193},
      {"8 voices", kZonePlay, kPane35OptionPane, 5, nullptr, &VoiceZoneCopy::voiceLimit, 8, 187},
      {"32 voices", kZonePlay, kPane35OptionPane, 7, nullptr, &VoiceZoneCopy::voiceLimit, 32, 189},
      {"protected", kZonePlay, kPane35OptionPane, 4, nullptr, &VoiceZoneCopy::isProtected, 1, 191},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZoneRecord* zone = Shown(c.type);
    // 16 differs from every voice limit in the table, so both 8 and 32 have to be written by the
    // choice itself.
    zone->play.voiceLimit = 16;
    Choose(c.pane, c.item);
    EXPECT_EQ(c.setting != nullptr ? zone->*c.setting : zone->play.*c.play, c.value);
    EXPECT_EQ(PictureIn(c.pane), c.picture);
    EXPECT_EQ(gZoneUndo.state, 0);
  }
}

// Protection and voice limit share one menu but not one field. Item 3 sets 128 voices and also
// removes protection, whereas item 4 turns protection on and leaves the limit alone.
TEST_F(ZoneSettingFieldsTest, VoiceLimitItemsAndThePositionReset) {
  ZoneRecord* zone = Shown(kZonePlay);
  zone->play.voiceLimit = 16;
  zone->play.isProtected = 1;
  Choose(kPane35OptionPane, 3);
  EXPECT_EQ(zone->play.voiceLimit, 128);
  EXPECT_EQ(zone->play.isProtected, 0);
  zone->play.voiceLimit = 32;
  Choose(kPane35OptionPane, 4);
  EXPECT_EQ(zone->play.voiceLimit, 32) << "protection keeps the limit";
  zone->play.jumpToStart = 1;
  zone->play.start = 5000;
  // A play position away from the start makes the reset visible: turning the restart option off
  // must move it from 9000 back to 5000.
  zone->play.playPosition = 9000;
  Choose(kPositionOptionPane, 3);
  EXPECT_EQ(zone->play.jumpToStart, 0);
  EXPECT_EQ(zone->play.playPosition, 5000);
  // A new zone with a nonzero end mode, so that a dismissed menu wrongly treated as a choice would
  // show up as a change.
  ZoneRecord* before = Shown(kZonePlay);
  before->play.endMode = 1;
  Choose(kLoopPane, 0);  // dismissed: the snapshot stays, nothing changes
  EXPECT_EQ(before->play.endMode, 1);
  EXPECT_EQ(gZoneUndo.state, 0);
}

// Follows the library bullets as a zone changes type. A Play zone marks the envelopes it uses, a
// Rec. zone releases them, and going back to Play marks them again from the indices still held in
// the record.
TEST_F(ZoneSettingFieldsTest, TypeSwitchesThePanelAndKeepsTheEnvelopeBullets) {
  gEnvelopeCount = 6;
  EnvelopeRecord envelopes[6] = {};
  for (int i = 0; i < 6; ++i) {
    std::snprintf(envelopes[i].name, sizeof envelopes[i].name, "Env %d", i);
    // The table points at records on this test's stack, which is why the slots are emptied again
    // at the end.
    gEnvelopes[i] = &envelopes[i];
  }
  ZoneRecord* zone = Shown(kZonePlay);
  zone->ampEnvelopeIndex = 2;
  zone->frequencyEnvelopeIndex = 3;
  zone->qEnvelopeIndex = 4;
  // The handler has to skip this index when it updates rows, as only 0..5 exist.
  zone->waveEnvelopeIndex = 99;  // from a file, outside the library
  CreateEnvelopeLibraryList();  // rows 2, 3 and 4 bulleted: the Play zone uses them
  // Reads the list anew on every call; a saved copy would miss the bullets changed by the next
  // choice.
  const auto rows = [] { return ListWindowRows(kEnvelopeLibrary); };
  // Byte A5 is the bullet in Mac Roman. The space after it also ends the hex escape, which would
  // otherwise take in the E of the name.
  ASSERT_EQ(rows()[3], "\xa5 Env 3");
  ASSERT_TRUE(Active(kLevelPane));
  Choose(kZoneTypePane, 4);  // Rec.
  EXPECT_EQ(zone->play.type, kZoneRec);
  EXPECT_TRUE(Active(kInputLevelPane));
  EXPECT_FALSE(Active(kLevelPane));
  EXPECT_EQ(PictureIn(kZoneTypePane), 151);
  // Two spaces replace the bullet and its space, so a released row keeps its width.
  for (int e : {2, 3, 4}) EXPECT_EQ(rows()[static_cast<size_t>(e)], "  Env " + std::to_string(e));
  EXPECT_EQ(rows().size(), 6u) << "the index outside the library is skipped";
  Choose(kZoneTypePane, 3);  // Play again
  EXPECT_EQ(zone->play.type, kZonePlay);
  EXPECT_TRUE(Active(kLevelPane));
  for (int e : {2, 3, 4}) EXPECT_EQ(rows()[static_cast<size_t>(e)], "\xa5 Env " + std::to_string(e));
  Choose(kZoneTypePane, 3);  // the same type: the snapshot only
  EXPECT_EQ(gZoneUndo.state, 0);
  EXPECT_EQ(rows()[2], "\xa5 Env 2");
  Choose(kZoneTypePane, 8);  // Copy
  EXPECT_EQ(zone->play.type, kZoneCopy);
  EXPECT_TRUE(Active(kCopyOffsetPane));
  // Without this the global table would keep pointers to the local array after the test returns.
  for (int i = 0; i < 6; ++i) gEnvelopes[i] = nullptr;
  gEnvelopeCount = 0;
}

// Walks one zone through entering a pattern mode, changing Pattern, creating one and leaving the
// mode again. Items of the mode menu lie three above the mode they set, so item 11 gives mode 8
// and item 12 gives mode 9. The Pattern setting counts from 1, and 0 means that the zone holds
// none.
TEST_F(ZoneSettingFieldsTest, PlayModesTakeAndLeaveTheirPattern) {
  ZoneRecord* zone = Shown(kZonePlay);
  // The count is compared as a difference, because earlier beeps may already be in it.
  const uint32_t beeps = SysBeepCount();
  Choose(kPlayModePane, 7);  // a pattern mode with no Pattern
  EXPECT_EQ(SysBeepCount(), beeps + 1);
  // The refusal must come before the mode is stored, or the zone would be in a pattern mode with
  // no Pattern to play.
  EXPECT_EQ(zone->playModeSetting, 0);
  AddPatterns(2);
  Choose(kPlayModePane, 7);  // Pattern
  EXPECT_EQ(zone->playModeSetting, kPlayModePattern);
  EXPECT_EQ(zone->play.playMode, kPlayModePattern);
  EXPECT_EQ(zone->patternSetting, 1);
  EXPECT_EQ(zone->play.pattern, gPatterns[0]);
  // The play part holds the address of the first element besides the Pattern, so both pointers
  // must change together whenever the Pattern does.
  EXPECT_EQ(zone->play.patternElements, &gPatterns[0]->firstElement);
  EXPECT_EQ(PatternRow(0), "\xa5 Pattern Nr   1");
  // Pattern 2 from the Pattern menu on pane 43: the current Pattern follows.
  ClearPlaceholderCalls();
  Choose(kModeParameterPane, 5);
  EXPECT_EQ(zone->patternSetting, 2);
  EXPECT_EQ(zone->play.pattern, gPatterns[1]);
  // The current Pattern is a table slot counted from 0, so Pattern 2 appears here as 1.
  EXPECT_EQ(gCurrentPattern, 1);
  EXPECT_EQ(PatternRow(0), "  Pattern Nr   1");
  EXPECT_EQ(PatternRow(1), "\xa5 Pattern Nr   2");
  EXPECT_EQ(CountMenuItems(kElementMenuId), 3 + 1) << "the element menu shows the current Pattern";
  EXPECT_EQ(TextIn(kModeParameterPane), "Pattern Nr   2");
  // A new Pattern becomes the zone's.
  Choose(kModeParameterPane, 1);
  EXPECT_EQ(gPatternCount, 3);
  EXPECT_EQ(zone->patternSetting, 3);
  EXPECT_EQ(zone->play.pattern, gPatterns[2]);
  // Resonator: the Pattern is let go.
  ClearPlaceholderCalls();
  Choose(kPlayModePane, 11);
  EXPECT_EQ(zone->play.playMode, 8);
  // Leaving the pattern modes clears the setting, and the library row loses its bullet with it.
  EXPECT_EQ(zone->patternSetting, 0);
  EXPECT_EQ(PatternRow(2), "  Pattern Nr   3");
  EXPECT_EQ(PictureIn(kPlayModePane), 178);
  // The two-table mode brings its panel.
  Choose(kPlayModePane, 12);
  EXPECT_EQ(zone->play.playMode, 9);
  EXPECT_TRUE(Active(78));
  EXPECT_FALSE(Active(kStartPane));
  // A setting from a file outside 0..9 marks item 3; the same mode again changes nothing.
  zone->playModeSetting = 40;
  // Item 0 dismisses the menu, so the odd setting must survive as it is, neither clamped nor reset
  // to mode 0.
  Choose(kPlayModePane, 0);
  EXPECT_EQ(zone->playModeSetting, 40);
}

// Types a number into each pane and checks both the stored setting and the value computed from it.
// Several settings are percentages: 80 becomes 0.8. Depth is centred on 64, so 64 gives 0 and 0
// gives -1. Fuzz 127 gives 127 / 16 = 7.9375. Transposition is typed in semitones and stored in
// hundredths, so -12 becomes -1200.
TEST_F(ZoneSettingFieldsTest, TypedNumbersAndTheirRunTimeValues) {
  for (int i = 0; i < 100; ++i) {
    // Simple known curves make the lookup checkable: frequency index 30 must give 60, and Q index
    // 99 must give 99.5.
    gFilterFreqCurve[i] = static_cast<float>(i) * 2.0f;
    gFilterQCurve[i] = static_cast<float>(i) + 0.5f;
  }
  const int32_t savedFrames = gOutputFrames;
  // The spiral's upper limit is the output buffer size, so the typed 999 has to end as 256. The
  // old size is put back after the loop.
  gOutputFrames = 256;
  struct Case {
    const char* what;
    int32_t type;
    int32_t mode;
    int16_t pane;
    int16_t modifiers;
    const char* typed;
    int32_t ZoneRecord::*setting;
    int32_t expected;
    // Null where only the setting is checked. The level row adds the current and previous values,
    // 0.5 + 0.5, so that a single sum covers both.
    float (*runTime)(const ZoneRecord&);
    float expectedRunTime;
  };
  const Case cases[] = {
      {"level", kZonePlay, 0, kLevelPane, 0, "50", &ZoneRecord::levelSetting, 50,
       [](const ZoneRecord& z) { return z.play.level + z.play.levelPrevious; }, 1.0f},
      {"Res 64", kZonePlay, 8, kModeParameterPane, 0, "64", &ZoneRecord::resonanceSetting, 64,
       [](const ZoneRecord& z) { return z.play.resonance; }, 128.0f},
      {"Dpt 64", kZonePlay, 8, kModeParameterPane, kShift, "64", &ZoneRecord::depthSetting, 64,
       [](const ZoneRecord& z) { return z.play.resonanceDepth; }, 0.0f},
      {"Dpt 0", kZonePlay, 8, kModeParameterPane, kShift, "0", &ZoneRecord::depthSetting, 0,
       [](const ZoneRecord& z) { return z.play.resonanceDepth; }, -1.0f},
      {"Fuz 127", kZonePlay, 1, kModeParameterPane, 0, "127", &ZoneRecord::fuzzSetting, 127,
       [](const ZoneRecord& z) { return z.play.fuzz; }, 7.9375f},
      {"Scb", kZonePlay, 7, kModeParameterPane, 0, "90", &ZoneRecord::scrubSetting, 90,
       [](const ZoneRecord& z) { return static_cast<float>(z.play.scrub); }, 90.0f},
      {"Spl held to the output buffer", kZonePlay, 3, kModeParameterPane, 0, "999", &ZoneRecord::spiralSetting, 256,
       [](const ZoneRecord& z) { return static_cast<float>(z.play.spiral); }, 256.0f},
      {"transpose", kZonePlay, 0, kTransposePane, 0, "-12", &ZoneRecord::transpose, -1200, nullptr, 0.0f},
      {"fine tune", kZonePlay, 0, kTransposePane, kShift, "7", &ZoneRecord::fineTune, 7, nullptr, 0.0f},
      {"filter frequency", kZonePlay, 0, 18, 0, "30", &ZoneRecord::filterFrequencyIndex, 30,
       [](const ZoneRecord& z) { return z.play.filterFrequency; }, 60.0f},
      {"filter Q", kZonePlay, 0, 22, 0, "99", &ZoneRecord::filterQIndex, 99,
       [](const ZoneRecord& z) { return z.play.filterQ; }, 99.5f},
      {"frequency depth", kZonePlay, 0, 21, 0, "-25", &ZoneRecord::filterFrequencyDepthSetting, -25,
       [](const ZoneRecord& z) { return z.play.filterFrequencyDepth; }, -0.25f},
      {"Q depth", kZonePlay, 0, 25, 0, "75", &ZoneRecord::filterQDepthSetting, 75,
       [](const ZoneRecord& z) { return z.play.filterQDepth; }, 0.75f},
      {"input level", kZoneRec, 0, kInputLevelPane, 0, "80", &ZoneRecord::inputLevelSetting, 80,
       [](const ZoneRecord& z) { return z.play.inputLevel; }, 0.8f},
      {"out level", kZoneRec, 0, kOutLevelPane, 0, "30", &ZoneRecord::levelSetting, 30,
       [](const ZoneRecord& z) { return z.play.level; }, 0.3f},
      {"feedback", kZoneRec, 0, 49, 0, "20", &ZoneRecord::feedbackSetting, 20,
       [](const ZoneRecord& z) { return z.play.feedback; }, 0.2f},
      {"overdrive", kZoneRec, 0, 51, 0, "100", &ZoneRecord::overdriveSetting, 100,
       [](const ZoneRecord& z) { return z.play.overdrive; }, 1.0f},
      {"TOn 127", kZoneRec, 0, kThresholdPane, 0, "127", &ZoneRecord::gateOnSetting, 127,
       [](const ZoneRecord& z) { return static_cast<float>(z.play.gateOn); }, 127.0f},
      {"TOf", kZoneRec, 0, kThresholdPane, kShift, "12", &ZoneRecord::gateOffSetting, 12,
       [](const ZoneRecord& z) { return static_cast<float>(z.play.gateOff); }, 12.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZoneRecord* zone = Shown(c.type, c.mode);
    // The modifiers choose between two numbers sharing a pane, such as transpose and fine tune or
    // the two gate thresholds.
    TypeInto(c.pane, c.typed, c.modifiers);
    EXPECT_EQ(zone->*c.setting, c.expected);
    if (c.runTime != nullptr) {
      EXPECT_FLOAT_EQ(c.runTime(*zone), c.expectedRunTime);
    }
    EXPECT_EQ(gZoneUndo.state, 0);
  }
  gOutputFrames = savedFrames;
}

// The side panned towards keeps full gain while the other falls in a straight line: -40 gives left
// 1 and right 1 - 0.4 = 0.6. In the centre both stay at 1.
TEST_F(ZoneSettingFieldsTest, PanGainsAtBothEndsAndInside) {
  struct Case {
    int32_t pan;
    float left;
    float right;
  };
  for (const Case& c : {Case{-100, 1.0f, 0.0f}, Case{100, 0.0f, 1.0f}, Case{0, 1.0f, 1.0f}, Case{-40, 1.0f, 0.6f}, Case{25, 0.75f, 1.0f}}) {
    const PanGains gains = PanGainsOf(c.pan);
    EXPECT_FLOAT_EQ(gains.left, c.left) << c.pan;
    EXPECT_FLOAT_EQ(gains.right, c.right) << c.pan;
  }
  ZoneRecord* zone = Shown(kZonePlay);
  TypeInto(kPanPane, "-40");
  EXPECT_EQ(zone->panSetting, -40);
  EXPECT_FLOAT_EQ(zone->play.panLeft, 1.0f);
  // A typed pan sets the previous gains to the same values as the current ones, so the two never
  // differ after the edit.
  EXPECT_FLOAT_EQ(zone->play.panLeftPrevious, 1.0f);
  EXPECT_FLOAT_EQ(zone->play.panRight, 0.6f);
  EXPECT_FLOAT_EQ(zone->play.panRightPrevious, 0.6f);
  ZoneRecord* rec = Shown(kZoneRec);
  // Shift turns the out level pane into the pan field for a Rec. zone; without it the same number
  // would be a level.
  TypeInto(kOutLevelPane, "100", kShift);  // the Rec. zone's pan
  EXPECT_EQ(rec->panSetting, 100);
  EXPECT_FLOAT_EQ(rec->play.panLeft, 0.0f);
  EXPECT_FLOAT_EQ(rec->play.panRight, 1.0f);
}

// Play mode 6 has no parameter, so neither its number pane nor its table pane may react. The Shift
// click on the level pane must be ignored in the same way.
TEST_F(ZoneSettingFieldsTest, SilentModeAndShiftedLevelAreInert) {
  ZoneRecord* zone = Shown(kZonePlay, 6);
  zone->fuzzSetting = 5;
  // An edit would leave 0 here, so a surviving -1 shows that no snapshot was taken.
  gZoneUndo.state = -1;
  // The braces around 44 give it the type int16_t, since all elements of the list must agree for
  // the loop to deduce one.
  for (int16_t pane : {kModeParameterPane, int16_t{44}}) {
    ClickWith(pane, 0);
    EXPECT_EQ(gZoneUndo.state, -1) << pane;
  }
  EXPECT_EQ(zone->fuzzSetting, 5);
  ClickWith(kLevelPane, kShift);
  EXPECT_EQ(gZoneUndo.state, -1);
}

// Covers the button that opens and closes the filter panel, the filter type buttons inside it, and
// the number field that moves the editor to another zone.
TEST_F(ZoneSettingFieldsTest, FilterButtonsViewAndZoneNumber) {
  ZoneRecord* zone = Shown(kZonePlay);
  ClickWith(12, 0);
  EXPECT_EQ(zone->filterPanelShown, 1);
  EXPECT_TRUE(Active(18));
  zone->play.filterType = 17;  // from a file: no button to clear
  ClearDrawings();
  // The handler must cope with a current type that matches no button, and still set type 2 and
  // draw the pressed picture.
  ClickWith(15, 0);
  EXPECT_EQ(zone->play.filterType, 2);
  EXPECT_EQ(PictureIn(15), 350);
  ClickWith(17, 0);
  EXPECT_EQ(zone->play.filterType, 4);
  EXPECT_EQ(PictureIn(17), 350);
  // The same button closes the panel, so its second click takes the shown flag back to 0 and
  // deactivates the filter panes.
  ClickWith(12, 0);
  EXPECT_EQ(zone->filterPanelShown, 0);
  EXPECT_FALSE(Active(18));
  // The zone number shows another zone with its panel, without a snapshot.
  const ZoneRecord* other = AddZone(kZoneRec, 0, "Other");
  gZoneUndo.state = -1;
  // The field counts zones from 1 while indices count from 0, hence the + 1.
  TypeInto(kZoneNumberPane, std::to_string(other->index + 1).c_str());
  EXPECT_EQ(gShownZone, other->index);
  // The shown zone and the zone to edit are separate globals and must move together, or later
  // edits would go to a zone that is not on screen.
  EXPECT_EQ(gZoneToEdit.load(), other->index);
  EXPECT_TRUE(Active(kInputLevelPane));
  EXPECT_EQ(gZoneUndo.state, -1);
}

// Picks "Ignore" in each table pane and checks that the right slot receives it. Pane 44 follows
// the play mode: modes 4 and 5 share the Pattern selection slot, and modes 2 and 9 share the fuzz
// slot. Shift reaches a second slot on panes 40 and 44, velocity and resonance depth.
TEST_F(ZoneSettingFieldsTest, TableSlotsOfEveryPane) {
  struct Case {
    int32_t type;
    int32_t mode;
    int16_t pane;
    int16_t modifiers;
    float* VoiceZoneCopy::*curve;
    int32_t ZoneRecord::*number;
  };
  const Case cases[] = {
      {kZonePlay, 0, 33, 0, &VoiceZoneCopy::tuningCurve, &ZoneRecord::tuningTable},
      {kZonePlay, 0, 38, 0, &VoiceZoneCopy::envelopeSelectCurve, &ZoneRecord::envelopeSelectTable},
      {kZonePlay, 0, 40, 0, &VoiceZoneCopy::levelCurve, &ZoneRecord::levelTable},
      {kZonePlay, 0, 40, kShift, &VoiceZoneCopy::velocityCurve, &ZoneRecord::velocityTable},
      {kZonePlay, 0, 42, 0, &VoiceZoneCopy::panCurve, &ZoneRecord::panTable},
      {kZonePlay, 3, 44, 0, &VoiceZoneCopy::spiralCurve, &ZoneRecord::spiralTable},
      {kZonePlay, 4, 44, 0, &VoiceZoneCopy::patternSelectCurve, &ZoneRecord::patternSelectTable},
      {kZonePlay, 5, 44, 0, &VoiceZoneCopy::patternSelectCurve, &ZoneRecord::patternSelectTable},
      {kZonePlay, 7, 44, 0, &VoiceZoneCopy::scrubCurve, &ZoneRecord::scrubTable},
      {kZonePlay, 8, 44, 0, &VoiceZoneCopy::resonanceCurve, &ZoneRecord::resonanceTable},
      {kZonePlay, 8, 44, kShift, &VoiceZoneCopy::resonanceDepthCurve, &ZoneRecord::resonanceDepthTable},
      {kZonePlay, 2, 44, 0, &VoiceZoneCopy::fuzzCurve, &ZoneRecord::fuzzTable},
      {kZonePlay, 9, 44, 0, &VoiceZoneCopy::fuzzCurve, &ZoneRecord::fuzzTable},
      {kZoneRec, 0, 46, 0, &VoiceZoneCopy::inputLevelCurve, &ZoneRecord::inputLevelTable},
      {kZoneRec, 0, 48, 0, &VoiceZoneCopy::levelCurve, &ZoneRecord::levelTable},
      {kZoneRec, 0, 50, 0, &VoiceZoneCopy::feedbackCurve, &ZoneRecord::feedbackTable},
      {kZoneRec, 0, 52, 0, &VoiceZoneCopy::overdriveCurve, &ZoneRecord::overdriveTable},
      {kZoneRec, 0, 54, 0, &VoiceZoneCopy::thresholdCurve, &ZoneRecord::thresholdTable},
      {kZonePlay, 0, 19, 0, &VoiceZoneCopy::filterFrequencyCurve, &ZoneRecord::filterFrequencyTable},
      {kZonePlay, 0, 23, 0, &VoiceZoneCopy::filterQCurve, &ZoneRecord::filterQTable},
      {kZonePlay, 9, 82, 0, &VoiceZoneCopy::waveMixCurve, &ZoneRecord::waveMixTable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pane " << c.pane << " mode " << c.mode << " shift " << c.modifiers);
    ZoneRecord* zone = Shown(c.type, c.mode);
    // The filter tables in panes 19 and 23 need their panel open. The flag is written directly
    // here, so the panel has to be shown again to take it up.
    zone->filterPanelShown = 1;
    ShowZonePanel();
    Choose(c.pane, 4, false, c.modifiers);  // "Ignore"
    EXPECT_EQ(zone->*c.number, kIgnoreTable);
    // Ignoring a table means a marker number in the record and no curve in the play part.
    EXPECT_EQ(zone->play.*c.curve, nullptr);
    EXPECT_EQ(gZoneUndo.state, 0);
  }
  // The wave tables choose without "Ignore": item 4 is the Default Table, shown as "Saw".
  ZoneRecord* zone = Shown(kZonePlay, 9);
  // Both numbers start at 3, so the expected 0 can only come from the two choices below.
  zone->waveTableANumber = 3;
  zone->waveTableBNumber = 3;
  Choose(78, 4);
  Choose(79, 4);
  EXPECT_EQ(zone->waveTableANumber, 0);
  EXPECT_EQ(zone->waveTableBNumber, 0);
}

// Items in these three menus lie one above the value they store: output item 3 gives 2, input item
// 4 gives 3, and channel item 5 gives 4. Each value must reach both the setting and the play part.
TEST_F(ZoneSettingFieldsTest, OutputInputAndInputChannels) {
  ZoneRecord* zone = Shown(kZoneRec);
  Choose(kOutputPane, 3);
  EXPECT_EQ(zone->outputSetting, 2);
  EXPECT_EQ(zone->play.outputBus, 2);
  Choose(kInputOrLinkPane, 4);
  EXPECT_EQ(zone->inputSetting, 3);
  EXPECT_EQ(zone->play.inputPair, 3);
  // Shift makes the input level pane offer the input channels, and the pane then shows the chosen
  // channels as text.
  Choose(kInputLevelPane, 5, false, kShift);
  EXPECT_EQ(zone->inputChannelsSetting, 4);
  EXPECT_EQ(zone->play.inputChannels, 4);
  EXPECT_EQ(TextIn(kInputLevelPane), "R only");
}

}  // namespace
