// The live displays: the MIDI monitor line, the meters, the voice counts with their messages
// and the record lamp, the load, the progress bar, and the pedal buttons and keys on the
// offline engine.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/libraries/EditorSelection.h"
#include "data/libraries/Libraries.h"
#include "data/records/ZoneRecord.h"
#include "data/samples/SampleBufferFlags.h"
#include "engine/control/SaturateRequest.h"
#include "data/records/PresetRecord.h"
#include "data/samples/SampleBufferSize.h"
#include "engine/devices/AudioInput.h"
#include "engine/exports/OutputGrab.h"
#include "engine/players/DiskStream.h"
#include "engine/render/OutputCallback.h"
#include "engine/voices/NoteOn.h"
#include "engine/voices/StartVoice.h"
#include "engine/voices/VoicePool.h"
#include "midi/dispatch/LocalControlChange.h"
#include "midi/dispatch/MidiDispatch.h"
#include "midi/queues/MidiMonitor.h"
#include "tests/ui/sample/StatusFixture.h"
#include "ui/sample/MidiMonitorLine.h"
#include "data/setup/PreferenceSettings.h"
#include "engine/memory/AudioMemory.h"
#include "ui/sample/StatusDisplays.h"
#include "ui/editors/ZoneShiftDisplay.h"
#include "ui/setup/MouseControlState.h"
#include "ui/setup/SetupWindowState.h"

namespace {

// Values are written straight into the globals that the Status window reads, a refresh is run, and
// the pixels of a pane are then counted or compared with a drawing made by the toolbox. The
// helpers for text, smoothing and width are called directly with numbers. Reference draws its text
// in the very pane under test and erases it afterwards, so an expected picture has to be taken
// before the refresh or draw call it is compared with. The globals outlive a test, which is why
// the fixture clears many of them afterwards.
constexpr RGBColor kRed{65535, 0, 0};
constexpr QRgb kGreenPixel = 0x00FF00;
constexpr QRgb kRedPixel = 0xFF0000;
constexpr QRgb kBluePixel = 0x0000FF;

class StatusDisplaysTest : public StatusWindowTest {
 protected:
  // Zero is the idle value here: no recording, no grab under way, pedals up. A value left behind
  // would be drawn by the first refresh in the next test's SetUp.
  void TearDown() override {
    for (auto& side : gInputPeaks)
      for (auto& peak : side) peak.store(0);
    gRecordingVoiceCount.store(0);
    gDiskStream.queuedPosition.store(0);
    gDiskStream.length.store(0);
    gOutputGrabPosition.store(0);
    gGrabCountdown.store(0);
    for (auto& flag : gSustainFlags) flag.store(0);
    for (auto& flag : gSostenutoFlags) flag.store(0);
    gSustainLamp = gSostenutoLamp = 0;
    StatusWindowTest::TearDown();
  }
  static int Count(const Rect& r, QRgb c) { return CountColour(r, c); }
  // One bar of the meters: pair 0..3, channel 0 left or 1 right; the pane is 38 rows high.
  static Rect MeterBar(int pair, int channel) {
    const Rect pane = StatusPaneRect(kMetersPane);
    // Eight bars share the 38 rows, so a bar is 38 / 8 = 4 rows high and a pair takes 2 x (4 + 1)
    // = 10 rows, the last two of them free. Pair 3, channel 1 therefore starts at 30 + 4 = 34 and
    // ends exactly at row 38.
    const int rows = (pane.bottom - pane.top) / 8;
    const int top = pane.top + 2 * (rows + 1) * pair + rows * channel;
    return MakeRect(pane.left, top, pane.right, top + rows);
  }
};

TEST_F(StatusDisplaysTest, MonitorEntriesReadAsChannelKindAndDataBytes) {
  struct Case {
    MidiEvent entry;
    const char* text;  // null: not drawn
  };
  // The low four bits of the status byte plus one give the channel, so 0x8F reads as 16. Kinds 0xC
  // and 0xD carry one data byte and print only that one. 0xF0 and 0xFF give a fixed text without
  // numbers, and a first byte below 0x80 is no status, so the entry is refused.
  const Case cases[] = {
      {{0x90, 60, 100, 1}, " 1 non  60 100"}, {{0x8F, 60, 0, 1}, "16 nof  60   0"},
      {{0xC3, 5, 0, 0}, " 4 pgc   5"},       {{0xE0, 0, 64, 1}, " 1 pbd   0  64"},
      {{0xB1, 64, 127, 1}, " 2 ctr  64 127"}, {{0xA0, 1, 2, 1}, " 1 pkp   1   2"},
      {{0xD2, 9, 0, 0}, " 3 prs   9"},       {{0xF0, 1, 2, 3}, "System Excl."},
      {{0xFF, 0, 0, 0}, "System Excl."},     {{0x7F, 1, 2, 3}, nullptr},
      {{0x00, 0, 0, 0}, nullptr},
  };
  for (const Case& c : cases) {
    // The buffer is filled beforehand, so that a refused entry can be seen to have left it alone.
    char text[32] = "unchanged";
    EXPECT_EQ(FormatMonitorEntry(c.entry, text, sizeof text), c.text != nullptr);
    EXPECT_STREQ(text, c.text != nullptr ? c.text : "unchanged");
  }
}

TEST_F(StatusDisplaysTest, TheMonitorLineShowsTheNewestEntryAcrossTheWrap) {
  ResetMidiMonitor();
  gMidiMonitorReadIndex.store(kNoMonitorEntry);
  const QImage none = Reference(kMidiMonitorPane, 28, "No Midi Yet...", kRed);
  InvalWindow(Window());
  Pump();
  EXPECT_TRUE(PaneShows(kMidiMonitorPane, none));
  RunRefresh();
  EXPECT_EQ(gMidiMonitorReadIndex.load(), kNoMonitorEntry) << "nothing yet";

  PushMidiMonitor(0xC0, 7, 0, 0);
  const QImage program = Reference(kMidiMonitorPane, 28, " 1 pgc   7", kRed);
  RunRefresh();
  EXPECT_EQ(gMidiMonitorReadIndex.load(), 0);
  EXPECT_TRUE(PaneShows(kMidiMonitorPane, program));

  // The ring holds 64 entries and the index advances by 4 for each. With the program change at 0,
  // these 63 entries bring the write index to 64 x 4 = 256, which wraps to 0, so the newest entry
  // lies at 63 x 4 = 252.
  for (int i = 1; i < 64; ++i) PushMidiMonitor(0x90, static_cast<uint8_t>(i), 90, 1);
  ASSERT_EQ(gMidiMonitorIndex.load(), 0);
  const QImage last = Reference(kMidiMonitorPane, 28, " 1 non  63  90", kRed);
  RunRefresh();
  EXPECT_EQ(gMidiMonitorReadIndex.load(), 252);
  EXPECT_TRUE(PaneShows(kMidiMonitorPane, last));

  // An entry below 0x80 leaves the line as it was; covering and uncovering redraws it.
  PushMidiMonitor(0x12, 1, 2, 3);
  RunRefresh();
  EXPECT_TRUE(PaneShows(kMidiMonitorPane, last));
  PushMidiMonitor(0x91, 64, 1, 1);
  const QImage note = Reference(kMidiMonitorPane, 28, " 2 non  64   1", kRed);
  RunRefresh();
  // The pane is blanked after the refresh has shown the note, so the update event has to bring the
  // text back.
  ErasePane(kMidiMonitorPane);
  InvalWindow(Window());
  Pump();
  EXPECT_TRUE(PaneShows(kMidiMonitorPane, note));
}

TEST_F(StatusDisplaysTest, MetersSmoothAndShowARedTailAbove112) {
  // The results fit a step of one fifth towards the new level with the fraction dropped: (4 x 25 +
  // 127) / 5 = 45.4 gives 45, and (4 x 100 + 0) / 5 gives 80.
  EXPECT_EQ(SmoothedMeterLevel(0, 127), 25);
  EXPECT_EQ(SmoothedMeterLevel(25, 127), 45);
  EXPECT_EQ(SmoothedMeterLevel(100, 0), 80);
  const int rows = MeterBar(0, 1).bottom - MeterBar(0, 1).top;
  // The first index is the channel and the second the pair, the reverse of MeterBar's arguments:
  // [1][0] feeds MeterBar(0, 1).
  gInputPeaks[0][0].store(32767);             // level 127: above 112
  gInputPeaks[1][0].store(50 * 256);          // level 103
  gInputPeaks[0][3].store(-32768);            // a negative peak is silence
  for (int i = 0; i < 40; ++i) RunRefresh();  // the shown levels settle at 123 and 102
  EXPECT_EQ(Count(MeterBar(0, 0), kGreenPixel), 112 * rows);
  // The red part starts after 112 columns and ends one column short of the level, which leaves 10
  // columns here.
  EXPECT_EQ(Count(MeterBar(0, 0), kRedPixel), (123 - 1 - 112) * rows);
  // Dropping the fraction stops the climb before 103: (4 x 99 + 103) / 5 = 99.8 gives 99 again.
  EXPECT_EQ(Count(MeterBar(0, 1), kGreenPixel), 99 * rows);
  EXPECT_EQ(Count(MeterBar(0, 1), kRedPixel), 0);
  EXPECT_EQ(Count(MeterBar(3, 0), kGreenPixel), 0);
  gInputPeaks[0][0].store(0);
  // One refresh takes the level from 123 to 4 x 123 / 5 = 98. That is below 112, so the columns
  // that were red must be erased.
  RunRefresh();
  EXPECT_EQ(Count(MeterBar(0, 0), kRedPixel), 0) << "the red tail goes with the level";
  EXPECT_EQ(Count(MeterBar(0, 0), kGreenPixel), 98 * rows);
}

TEST_F(StatusDisplaysTest, RecordingVoicesPostTheirMessagesOnceAndLightTheLamp) {
  const Rect lamp = StatusPaneRect(kRecordLampPane);
  const int area = (lamp.right - lamp.left) * (lamp.bottom - lamp.top);
  EXPECT_EQ(Count(lamp, kRedPixel), 0) << "idle";
  EXPECT_GT(Count(lamp, 0x000000), 0);
  gRecordingVoiceCount.store(2);
  gPlayingVoiceCount.store(5);
  const QImage two = Reference(kRecordingCountPane, 14, "2");
  const QImage five = Reference(kPlayingCountPane, 14, "5");
  RunRefresh();
  EXPECT_STREQ(gStatusText, "Recording audio data...");
  // The lamp is filled with a pattern and not solidly, so half of the pane's pixels come out red.
  EXPECT_EQ(Count(lamp, kRedPixel), area / 2) << "the recording pattern in red";
  EXPECT_TRUE(PaneShows(kRecordingCountPane, two));
  EXPECT_TRUE(PaneShows(kPlayingCountPane, five));
  // Another message takes the slot while the recording count stays at 2. If the refresh posted on
  // the count's value instead of on its change, the recording text would replace this one.
  PostStatusMessage(kStatusBufferCleared, 0, {});
  RunRefresh();
  EXPECT_STREQ(gStatusText, "Sample buffer cleared...") << "posted once, not on every refresh";
  // Going back to 0 is a change as well, and it posts the ready text.
  gRecordingVoiceCount.store(0);
  gPlayingVoiceCount.store(0);
  RunRefresh();
  EXPECT_STREQ(gStatusText, "Ready...");
  EXPECT_EQ(Count(lamp, kRedPixel), 0);
}

TEST_F(StatusDisplaysTest, TheLoadIsSmoothedAndANonFiniteLoadCountsAsNothing) {
  const Rect load = StatusPaneRect(kLoadPane);
  struct Case {
    float load;
    const char* text;
  };
  // From the shown 1.0: 0.95 x 1.0 + 0.05 x load.
  for (const Case& c : {Case{21.0f, "2.0"}, Case{std::numeric_limits<float>::quiet_NaN(), "0.9"},
                        Case{std::numeric_limits<float>::infinity(), "0.9"}, Case{-std::numeric_limits<float>::infinity(), "0.9"}}) {
    SCOPED_TRACE(c.text);
    // This puts the shown load back to 1.0; otherwise the result of one case would be the old
    // value of the next.
    ResetStatusDisplays();
    // A load of 21 gives 0.95 + 1.05 = 2.0. For NaN and both infinities the second term counts as
    // 0, which leaves 0.95, read as 0.9. A NaN let into the average would stay in it for good.
    gProcessingLoad = c.load;
    const QImage expected = Reference(kLoadPane, 9, c.text);
    DrawCpuLoad();
    EXPECT_TRUE(PaneShows(kLoadPane, expected));
  }
  // An unchanged shown load is not drawn again.
  ResetStatusDisplays();
  gProcessingLoad = 1.0f;
  // The smoothed value is 1.0 again, equal to the shown one. The pane is blanked first, so that a
  // needless drawing would show up as blue pixels.
  ErasePane(kLoadPane);
  DrawCpuLoad();
  EXPECT_EQ(CountColour(load, kBluePixel), 0);
}

TEST_F(StatusDisplaysTest, TheProgressBarFollowsTheStreamAndTheGrab) {
  EXPECT_EQ(ProgressWidth(0, 100, 167), 0);
  // 50 x 167 / 100 = 83.5, cut to 83.
  EXPECT_EQ(ProgressWidth(50, 100, 167), 83);
  EXPECT_EQ(ProgressWidth(50, 0, 167), 0) << "a stream of length 0 draws nothing";
  // The product 2000000000 x 167 does not fit in 32 bits. Computed wider and divided by 2100000000
  // it is 159.04, so 159 columns.
  EXPECT_EQ(ProgressWidth(2000000000, 2100000000, 167), 159) << "no overflow of 32 bits";
  EXPECT_EQ(ProgressWidth(300, 100, 167), 167) << "held to the pane";
  const Rect bar = StatusPaneRect(kProgressPane);
  const int rows = bar.bottom - bar.top;
  gDiskStream.length.store(2100000000);
  gDiskStream.queuedPosition.store(2000000000);
  RunRefresh();
  EXPECT_EQ(Count(bar, kBluePixel), 159 * rows);
  gDiskStream.queuedPosition.store(0);
  RunRefresh();
  EXPECT_EQ(Count(bar, kBluePixel), 0) << "position 0 erases";
  gDiskStream.length.store(0);
  gDiskStream.queuedPosition.store(10);
  RunRefresh();
  EXPECT_EQ(Count(bar, kBluePixel), 0);

  gGrabCountdown.store(5);
  // Half of the buffer fills 83 of the 167 columns. While the countdown is not zero, the bar has
  // the colour of a running grab.
  gOutputGrabPosition.store(gOutputBufferFrames / 2);
  RunRefresh();
  EXPECT_EQ(Count(bar, qRgb(47103 >> 8, 15615 >> 8, 14335 >> 8)), 83 * rows);
  // The position stays where it is, so the bar keeps its width and changes only its colour.
  gGrabCountdown.store(0);
  RunRefresh();
  EXPECT_EQ(Count(bar, qRgb(127, 255, 127)), 83 * rows) << "the grab's end";
  gOutputGrabPosition.store(10);
  RunRefresh();
  EXPECT_EQ(Count(bar, qRgb(127, 255, 127)), 0) << "a new grab erases the bar";
}

TEST_F(StatusDisplaysTest, TheRefreshTakesTheSaturateRequestAndTheDynamicRecZonesValues) {
  // The shown zone's region, frames 100..109, saturated at the preferences' drive of 1.25.
  ZoneRecord shown{};
  shown.play.start = 100;
  shown.play.length = 10;
  gZones[0] = &shown;
  gZoneCount = 1;
  gShownZone = 0;
  gSaturationDrive = 1.25f;
  // One frame is filled on either side of the region, 99 and 110, to catch a range that is off by
  // one. The samples are interleaved, left at 2 x f and right at 2 x f + 1.
  for (int f = 99; f <= 110; ++f) gSampleBuffer[2 * f] = gSampleBuffer[2 * f + 1] = 16384;
  gSaturateRequest.store(1);
  RunRefresh();
  EXPECT_EQ(gSaturateRequest.load(), 0);
  // tanh(1.25 x 0.5) is about 0.5546, so 16384 rises to about 18173. The checks allow a difference
  // of 1 for rounding.
  const int16_t saturated = static_cast<int16_t>(std::trunc(32768.0 * std::tanh(1.25 * 16384.0 / 32767.0)));
  EXPECT_NEAR(gSampleBuffer[2 * 100], saturated, 1);
  // The right sample of frame 109 is the very last one of the region.
  EXPECT_NEAR(gSampleBuffer[2 * 109 + 1], saturated, 1);
  EXPECT_EQ(gSampleBuffer[2 * 99], 16384) << "outside the region";
  EXPECT_EQ(gSampleBuffer[2 * 110], 16384) << "outside the region";
  ZoneRecord zone{};
  zone.play.type = kZoneRec;
  zone.play.dynamicLength = -1;
  gZones[0] = &zone;
  gZoneCount = 1;
  gShownZone = 0;
  gAlternateZoneValuesShown = 0;
  // Like the saturate request, this is a flag that the refresh serves and then clears.
  gRedrawBufferOverview.store(1);
  RunRefresh();
  EXPECT_EQ(gAlternateZoneValuesShown, 0) << "the Zone editor draws the normal values again";
  EXPECT_EQ(gRedrawBufferOverview.load(), 0);
  // Both zones live on this test's stack, so the table must let go of the pointer before the test
  // returns.
  gZones[0] = nullptr;
  gZoneCount = 0;
}

TEST_F(StatusDisplaysTest, PedalButtonsAndKeysMoveThePedalsThroughTheLocalDoor) {
  // The pedals travel as control changes to the engine, so the dispatch is installed and the audio
  // started before the first step.
  InstallMidiDispatch();
  StartAudio();
  // The + and - keys act on the selected layer. Layer 2 is also the one whose buttons are clicked
  // below, at an offset of 8 x 2.
  gSelectedVoiceLayer = 2;
  const Rect sustainLamp = StatusPaneRect(kFirstSustainPane + 2);
  const Rect sostenutoLamp = StatusPaneRect(kFirstSostenutoPane + 2);
  const int area = (sustainLamp.right - sustainLamp.left) * (sustainLamp.bottom - sustainLamp.top);
  struct Step {
    const char* what;
    std::function<void()> act;
    int32_t sustain;  // layer 2's flags after the engine played it
    int32_t sostenuto;
    int32_t mouseSustain;
  };
  // The steps build on each other, each starting from the pedals the one before left. The
  // sostenuto set by its button in the third step thus stays down through both + steps, until the
  // first - lifts it.
  const Step steps[] = {
      {"sustain button down", [this] { Click(160 + 8 * 2 + 2, 25); }, 1, 0, 1},
      {"sustain button up", [this] { Click(160 + 8 * 2 + 2, 25); }, 0, 0, 0},
      {"sostenuto button down", [this] { Click(367 + 8 * 2 + 2, 25); }, 0, 1, 0},
      {"+ with the Mouse Control pedal up", [] { PostKey('+'); }, 1, 1, 1},
      {"+ with it down", [] { PostKey('+'); }, 0, 1, 0},
      {"- with the Mouse Control pedal down", [] { PostKey('-'); }, 0, 0, 0},
      {"- with it up", [] { PostKey('-'); }, 0, 1, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    ClearPlaceholderCalls();
    s.act();
    Pump();
    // The flags change when the engine plays the control change, so one buffer is rendered before
    // they are read and before the refresh that paints the lamps.
    ASSERT_EQ(RenderOfflineBuffers(1), 1);
    // The flags are compared as down or up, so any nonzero value counts as down.
    EXPECT_EQ(gSustainFlags[2].load() != 0, s.sustain != 0);
    EXPECT_EQ(gSostenutoFlags[2].load() != 0, s.sostenuto != 0);
    EXPECT_EQ(gSustainLamp, s.mouseSustain);
    RunRefresh();
    EXPECT_EQ(Count(sustainLamp, kGreenPixel), s.sustain != 0 ? area : 0);
    EXPECT_EQ(Count(sostenutoLamp, kGreenPixel), s.sostenuto != 0 ? area : 0);
  }
  EXPECT_EQ(gLocalControlChangesRefused.load(), 0u);
  Capture("status-pedals");
}

}  // namespace
