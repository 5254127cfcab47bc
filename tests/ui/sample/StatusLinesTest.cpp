// The status lines: which line shows which text for each level, with and without a sounding
// voice and the play cursor, in both length units; the slot's last-writer-wins; the redraw
// after an update; the DynL loader's readout call; the overload rule; the direct reports.
#include <gtest/gtest.h>

#include "app/menus/OptionsToggles.h"
#include "data/hooks/DataUiHooks.h"
#include "data/setup/Preferences.h"
#include "engine/devices/AudioDeviceService.h"
#include "engine/devices/PitchTracker.h"
#include "engine/players/OneShot.h"
#include "engine/voices/VoicePool.h"
#include "engine/voices/ZoneRequests.h"
#include "midi/keyboard/KeyboardMidi.h"
#include "tests/ui/sample/StatusFixture.h"
#include "ui/sample/StatusLines.h"

namespace {

// Messages, positions, pitch and overloads are fed in through globals and PostStatusMessage, and a
// refresh or a direct call has to draw them into the small or the large line. Posting sets a text
// and a level; drawing ends the level by setting it to 0 but keeps the text, so that an update or
// a readout can show it again. Expected pictures come from Reference or Blank, which erase the
// pane, so they are taken before the call under test. Clean blanks both lines and resets the
// readouts, because an unchanged readout is not drawn twice.
class StatusLinesTest : public StatusWindowTest {
 protected:
  void TearDown() override {
    // gActiveVoices may point at the shared voice_, and the other values steer what a refresh
    // draws, so they go back to their defaults before the next test.
    gActiveVoices = nullptr;
    gShowPlayCursor = 1;
    gPreferences.showLengthInKSamples = 0;
    gZoneRequest.active.store(0);
    gDetectedPitch.store(0);
    gOverloadCount.store(0);
    gPlayingVoiceCount.store(0);
    StatusWindowTest::TearDown();
  }
  // Both lines as the next refresh leaves them, from a clean start.
  void Clean() {
    ErasePane(kSmallLinePane);
    ErasePane(kLargeLinePane);
    ResetStatusReadouts();
  }
  // Static, so it outlives the fixture object of a single test. Its fields carry over from test to
  // test, and a test has to set those its result depends on.
  static Voice voice_;
};
Voice StatusLinesTest::voice_;

TEST_F(StatusLinesTest, EachLevelDrawsInItsLineWithThePositionReadout) {
  struct Case {
    const char* what;
    int32_t code;  // 0: nothing posted
    const char* text;
    bool sounding;
    bool cursor;
    bool kSamples;
    int32_t position;
    const char* small;  // null: the small line stays blank
    const char* large;
  };
  // With kSamples the position is in units of 1024 frames, 204800 / 1024 = 200, labelled SP. In
  // seconds 44100 frames are 1.000, labelled TP. The readout follows the small message after a \r;
  // when the message belongs to the large line, a single space stands in its place.
  const Case cases[] = {
      {"small message", kStatusReady, "", false, false, false, 0, "Ready...", nullptr},
      {"large message with a file name", kStatusFileLoaded, "kick.aif", false, true, false, 0, nullptr,
       "1 - Loaded:  kick.aif"},
      {"overload message", kStatusDeviceOverload, "", false, false, false, 0, "Audio device overload!", nullptr},
      {"large message, voice, cursor, kSamples", kStatusCollectionLoaded, "x", true, true, true, 204800,
       " \rCurrent SP 200", "1 - Loaded: sample collection!"},
      {"small message, voice, cursor, seconds", kStatusReady, "", true, true, false, 44100,
       "Ready... \rCurrent TP 1.000", nullptr},
      {"small message, voice, no cursor", kStatusReady, "", true, false, false, 44100, "Ready...", nullptr},
      {"nothing posted, voice, no cursor", 0, "", true, false, false, 44100, nullptr, nullptr},
      {"nothing posted, no voice, cursor", 0, "", false, true, false, 0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clean();
    // The last text and its level survive a refresh. Left in place, they could enter the next
    // case's readout.
    gStatusLevelShown = 0;
    gStatusText[0] = '\0';
    voice_.ZoneCopy.type = kZonePlay;
    voice_.ZoneCopy.playMode = 0;
    voice_.Position = c.position;
    gActiveVoices = c.sounding ? &voice_ : nullptr;
    gShowPlayCursor = c.cursor ? 1 : 0;
    gPreferences.showLengthInKSamples = c.kSamples ? 1 : 0;
    if (c.code != 0) PostStatusMessage(c.code, 0, c.text);
    const QImage small = c.small ? Reference(kSmallLinePane, 10, c.small) : Blank(kSmallLinePane);
    const QImage large = c.large ? Reference(kLargeLinePane, 18, c.large) : Blank(kLargeLinePane);
    RunRefresh();
    EXPECT_TRUE(PaneShows(kSmallLinePane, small));
    EXPECT_TRUE(PaneShows(kLargeLinePane, large));
    // Drawing a message ends its level, and a refresh with nothing posted leaves it at 0.
    EXPECT_EQ(gStatusLevel, 0);
    if (c.sounding && c.cursor) {
      EXPECT_EQ(gCurrentPlayPosition, c.position);
    }
  }
  Capture("status-lines");
}

TEST_F(StatusLinesTest, ThePositionOfTheNewestVoiceFollowsItsZoneKind) {
  struct Case {
    int32_t type;
    int32_t mode;
    int32_t position;
    float fraction;
    int32_t write;
    int32_t expected;
  };
  // A Rec zone reports its write position, 5000, and not Position. In the crossfade pattern mode
  // the fraction can exceed 1 and is added before cutting: 100 + 1.5 gives 101, while 100.75 in
  // the plain pattern mode stays 100.
  const Case cases[] = {
      {kZoneRec, 0, 100, 0.0f, 5000, 5000},
      {kZonePlay, kPlayModePattern, 100, 0.75f, 0, 100},
      {kZonePlay, kPlayModePatternCrossfade, 100, 1.5f, 0, 101},
      {kZonePlay, 0, 300, 0.9f, 0, 300},
  };
  gShowPlayCursor = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.mode);
    Clean();
    voice_.ZoneCopy.type = c.type;
    voice_.ZoneCopy.playMode = c.mode;
    voice_.Position = c.position;
    voice_.Fraction = c.fraction;
    voice_.WritePosition = c.write;
    gActiveVoices = &voice_;
    RunRefresh();
    EXPECT_EQ(gCurrentPlayPosition, c.expected);
  }
}

TEST_F(StatusLinesTest, OnlyTheSecondOfTwoPostsIsDrawnAndOnlyOnce) {
  PostStatusMessage(kStatusReady, 0, {});
  PostStatusMessage(kStatusBufferCleared, 0, {});
  const QImage cleared = Reference(kSmallLinePane, 10, "Sample buffer cleared...");
  RunRefresh();
  EXPECT_TRUE(PaneShows(kSmallLinePane, cleared));
  // Blanking the pane shows whether the second refresh draws: had the level not ended, the text
  // would come back.
  ErasePane(kSmallLinePane);
  const QImage blank = Blank(kSmallLinePane);
  RunRefresh();
  EXPECT_TRUE(PaneShows(kSmallLinePane, blank)) << "a drawn message is not drawn again";
}

TEST_F(StatusLinesTest, AnUpdateDrawsTheLastMessageAgainOnTheNextRefresh) {
  PostStatusMessage(kStatusBufferFilled, 1, "loop.aif");
  const QImage failed = Reference(kLargeLinePane, 18, "1 - Could not fill buffer with loop.aif");
  RunRefresh();
  ASSERT_EQ(PaneImage(kLargeLinePane), failed);
  InvalWindow(Window());
  Pump();
  // The update has put the level back to 2. The pane is blanked after it, so that the text found
  // at the end must come from the next refresh.
  ErasePane(kLargeLinePane);
  EXPECT_EQ(gStatusLevel, 2);
  RunRefresh();
  EXPECT_TRUE(PaneShows(kLargeLinePane, failed));
}

TEST_F(StatusLinesTest, TheDynLoadersCallShowsTheOneShotPositionAndEndsTheLevel) {
  // This leaves "Ready..." as the last text, which the readout below repeats in front of the
  // position.
  PostStatusMessage(kStatusReady, 0, {});
  RunRefresh();
  Clean();
  gShowPlayCursor = 1;
  // With the zone request active and no voice sounding, the position comes from the one-shot's
  // frame: 88200 / 44100 = 2.000 seconds.
  gZoneRequest.active.store(1);
  gOneShot.frame = 88200;
  gStatusLevel = 3;
  const QImage readout = Reference(kSmallLinePane, 10, "Ready... \rCurrent TP 2.000");
  DrawStatusLine();  // the data side's door, as the loader calls it
  EXPECT_TRUE(PaneShows(kSmallLinePane, readout));
  EXPECT_EQ(gCurrentPlayPosition, 88200);
  EXPECT_EQ(gStatusLevel, 0);
  // The same position again is not redrawn, and the level still ends.
  ErasePane(kSmallLinePane);
  // The level is raised again by hand, to show that it ends even when an unchanged position makes
  // the call skip the drawing.
  gStatusLevel = 3;
  const QImage blank = Blank(kSmallLinePane);
  DrawStatusLine();
  EXPECT_TRUE(PaneShows(kSmallLinePane, blank));
  EXPECT_EQ(gStatusLevel, 0);
}

TEST_F(StatusLinesTest, ThePitchReadoutDrawsOnlyChanges) {
  // With the cursor off no position is shown, which leaves the small line to the pitch of the
  // sounding voice.
  gShowPlayCursor = 0;
  gActiveVoices = &voice_;
  gDetectedPitch.store(440);
  const QImage pitch = Reference(kSmallLinePane, 10, "Pitch 440");
  RunRefresh();
  EXPECT_TRUE(PaneShows(kSmallLinePane, pitch));
  ErasePane(kSmallLinePane);
  const QImage blank = Blank(kSmallLinePane);
  RunRefresh();
  EXPECT_TRUE(PaneShows(kSmallLinePane, blank));
  // Zero stands for no pitch found. It is a change from 440, so it is drawn, with a text of its
  // own.
  gDetectedPitch.store(0);
  const QImage none = Reference(kSmallLinePane, 10, "No detectable pitch");
  RunRefresh();
  EXPECT_TRUE(PaneShows(kSmallLinePane, none));
}

TEST_F(StatusLinesTest, AnOverloadMessageStaysUntilTheOverloadOrTheVoicesEnd) {
  struct Case {
    const char* what;
    int32_t overloads;
    int16_t voices;
    bool keyMap;
    const char* text;
  };
  // The message stays while both numbers are above zero. Either of them at 0 ends it, and the key
  // map mode then picks the text that takes its place.
  const Case cases[] = {
      {"overloads go on with voices", 3, 2, false, "Audio device overload!"},
      {"no overloads any more", 0, 2, false, "Normal keyboard"},
      {"no voices any more", 3, 0, false, "Normal keyboard"},
      {"no voices, key map on", 3, 0, true, "Key Map Active!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Caps Lock toggles the key map and the mode is checked after a PeriodicTask, so the key is
    // pressed only when the case wants the other state.
    if (c.keyMap != (gKeyboardMidiMode != 0)) {
      QTest::keyClick(DesktopHandle(), Qt::Key_CapsLock);
      PeriodicTask();
      ASSERT_EQ(gKeyboardMidiMode != 0, c.keyMap);
    }
    PostStatusMessage(kStatusDeviceOverload, 0, {});
    RunRefresh();
    // The rule concerns an overload message that is on show, so the case first makes sure that
    // level 4 was drawn.
    ASSERT_EQ(gStatusLevelShown, 4);
    gOverloadCount.store(c.overloads);
    gPlayingVoiceCount.store(c.voices);
    const QImage expected = Reference(kSmallLinePane, 10, c.text);
    RunRefresh();
    EXPECT_STREQ(gStatusText, c.text);
    // Reference has just erased the pane. A message that stays need not be drawn again, so in that
    // case only the text is checked.
    if (std::string(c.text) != "Audio device overload!") {
      EXPECT_TRUE(PaneShows(kSmallLinePane, expected));
    }
  }
  // The TearDown above does not touch this mode, so the test turns it off itself.
  if (gKeyboardMidiMode != 0) {
    QTest::keyClick(DesktopHandle(), Qt::Key_CapsLock);
    PeriodicTask();
  }
}

TEST_F(StatusLinesTest, TheDirectReportsWriteTheSmallLineInBothUnits) {
  const WindowRef other = gWindows[kSetupWindow].window;
  // Another window's port is current on purpose: the reports must still draw into the Status
  // window and then give this port back. Reference restores it too, so it is still set at the
  // first call.
  SetPort(other);
  const QImage count = Reference(kSmallLinePane, 10, "Number of samples files found: 12");
  const QImage seconds = Reference(kSmallLinePane, 10, "Processed: 2.000 sec.\rNew size: 1.500 sec.");
  const QImage frames = Reference(kSmallLinePane, 10, "Processed: 88200 samples\rNew size: 66150 samples");
  ShowSampleFileCount(12);
  EXPECT_EQ(GetPort(), other) << "the port is restored";
  EXPECT_TRUE(PaneShows(kSmallLinePane, count));
  // The first number is what was taken away from the second: 88200 - 22050 = 66150 frames, or
  // 1.500 seconds.
  ShowProcessedReport(22050, 88200);
  EXPECT_TRUE(PaneShows(kSmallLinePane, seconds));
  // The report then counts plain frames, without the division by 1024 that the position readout
  // uses.
  gPreferences.showLengthInKSamples = 1;
  ShowProcessedReport(22050, 88200);
  EXPECT_TRUE(PaneShows(kSmallLinePane, frames));
}

}  // namespace
