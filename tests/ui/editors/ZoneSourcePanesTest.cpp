// The Load, LSes and Copy panels' panes over the playing scene: files from sox assigned to Load
// zones and then loaded by a note, the Load switches with mono and stereo files, the session
// number and its texts, and the Copy source, offset and length against a small and a large
// source, then copied by a note.
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "data/records/SampleFileRecord.h"
#include "data/samples/ExportNames.h"
#include "data/samples/SampleBufferSize.h"
#include "data/samples/SampleLibraryEntries.h"
#include "data/setup/SetupChanged.h"
#include "engine/loading/LoadJobs.h"
#include "engine/memory/AudioMemory.h"
#include "engine/voices/CopyRequest.h"
#include "platform/ui/controls/Menus.h"
#include "tests/support/RunProgram.h"
#include "tests/ui/editors/ZoneSceneFixture.h"
#include "ui/editors/PositionDisplay.h"
#include "ui/editors/ZoneEditorPictures.h"
#include "ui/editors/ZoneLoadFile.h"
#include "ui/editors/ZonePanels.h"
#include "ui/editors/ZoneUndo.h"
#include "ui/libraries/ListWindow.h"
#include "ui/libraries/ZoneLibrary.h"

namespace {

// The modifier that TypeInto gets when a test types a remainder in frames instead of whole units.
constexpr int16_t kShift = static_cast<int16_t>(kShiftKey);
// The marker that shows which frames a load or copy left alone. Loaded audio can hold this value
// by chance on a few frames, so the tests allow for that wherever a sine is expected.
constexpr int16_t kFill = 77;
// The scene's buffers: 3000 ms of Sample Buffer, 1000 ms of Output Buffer, 100 ms bus rings.
constexpr int32_t kBufferFrames = 132300;
// A unit is 1024 frames: 43 * 1024 + 68 = 44100 here, and 4 * 1024 + 314 = 4410 for the ring
// below.
constexpr int32_t kOutputFrames = 44100;   // "Output": 43 units + 68
constexpr int32_t kRingFrames = 4410;      // "Process": 4 units + 314

class ZoneSourcePanesTest : public ZoneSceneTest {
 protected:
  void SetUp() override {
    ZoneSceneTest::SetUp();
    // The expected numbers in the cases below are worked out by hand from these three sizes, so a
    // scene with other sizes must stop here instead of failing in every case.
    ASSERT_EQ(gSampleFrames, kBufferFrames);
    ASSERT_EQ(gOutputBufferFrames, kOutputFrames);
    ASSERT_EQ(gBusLength, kRingFrames);
    // The Zone menu needs one item per zone, in zone order, before an assignment can rename one.
    for (int32_t z = 0; z < gZoneCount; ++z) AppendMenuItemText(kZoneMenuId, BoundedField(gZones[z]->name));
  }
  void TearDown() override {
    // The preference is a global that the unit tests switch on. Left set, it would change how
    // later tests type and read lengths.
    gPreferences.showLengthInKSamples = 0;
    ZoneSceneTest::TearDown();
  }
  // Tests that need real sound files skip themselves when this is false.
  bool HaveSox() { return RunProgram({"sox", "--version"}).status == 0; }
  // A 44,100 Hz 16-bit AIFF file of a sine, entered into the Sample Library; its entry.
  SampleFileRecord* SoxFile(const std::string& name, int channels, int frames) {
    const std::string path = folder_.path + "/" + name;
    // -D turns dither off so that the samples repeat from run to run, and the "s" suffix makes the
    // synth length a count of samples, not seconds. The checks are EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    EXPECT_EQ(RunProgram({"sox", "-D", "-r", "44100", "-n", "-r", "44100", "-b", "16", "-c", std::to_string(channels),
                          path, "synth", std::to_string(frames) + "s", "sine", "300", "vol", "0.5"})
                  .status,
              0);
    // The reply has to name the file before AddSampleFile runs, since the call itself passes no
    // name.
    gBufferFileReply.file = FileSpec{folder_.path, name};
    return AddSampleFile(nullptr);
  }
  // Sets a zone's region in both of its forms, which must agree: plain frames in play, and units
  // with a remainder in the zone. A start of 2000 becomes 1 unit and 976 frames.
  static void Region(ZoneRecord& zone, int32_t start, int32_t length) {
    zone.play.absoluteStart = zone.play.start = zone.play.startCopy = start;
    zone.play.baseLength = zone.play.length = length;
    zone.play.end = start + length;
    zone.startUnits = start / 1024;
    zone.startRemainder = start % 1024;
    zone.lengthUnits = length / 1024;
    zone.lengthRemainder = length % 1024;
  }
  // The buffer is interleaved stereo, so it holds two samples for each frame.
  static void FillBuffer() { std::fill(gSampleBuffer, gSampleBuffer + 2 * int64_t{gSampleFrames}, kFill); }
  // Frames of the Sample Buffer in [from, to) that still hold the fill, both channels.
  static int64_t FilledFrames(int64_t from, int64_t to) {
    // A frame counts only when both channels hold the fill, so a write to either channel shows up
    // as a missing frame. An empty range gives 0.
    int64_t n = 0;
    for (int64_t k = from; k < to; ++k) n += gSampleBuffer[2 * k] == kFill && gSampleBuffer[2 * k + 1] == kFill;
    return n;
  }
  // Not a pure query: when an event is waiting, this takes it off the queue.
  static bool QueueEmpty() {
    EventRecord e;
    return !TakeInputEvent(e);
  }
  static bool Recorded(const std::string& prefix) {
    for (const std::string& call : gPlaceholderCalls)
      if (call.rfind(prefix, 0) == 0) return true;
    return false;
  }
  // Takes frames and splits them as the record stores them. Source 0 is the ring, shown as
  // "Process", and source 1 is the Output Buffer.
  static void CopyFields(ZoneRecord& zone, int32_t source, int32_t offset, int32_t length) {
    zone.copySource = source;
    zone.copyOffsetUnits = offset / 1024;
    zone.copyOffsetRemainder = offset % 1024;
    zone.copyLengthUnits = length / 1024;
    zone.copyLengthRemainder = length % 1024;
  }
  // Offset and Length join units and remainder again, so the tests can compare plain frames
  // whichever part an edit changed.
  static int32_t Offset(const ZoneRecord& z) { return z.copyOffsetUnits * 1024 + z.copyOffsetRemainder; }
  static int32_t Length(const ZoneRecord& z) { return z.copyLengthUnits * 1024 + z.copyLengthRemainder; }
};

TEST_F(ZoneSourcePanesTest, AssignedFilesSetTheRegionNamesAndRowsAndANoteLoadsThem) {
  if (!HaveSox()) GTEST_SKIP() << "sox is not installed";
  // Must outlive the cases below, which keep a pointer to its characters. The file name field
  // keeps 31 of the 40 characters and the zone name 15.
  const std::string longName = "abcdefghijklmnopqrstuvwxyz0123456789.aif";  // 40 characters
  struct Case {
    const char* what;
    const char* file;
    int channels;
    int frames;
    int32_t zone;
    int32_t start;
    int32_t length;  // the region's length after the assignment
    const char* fileName;
    const char* zoneName;
  };
  // In the last case 4000 + 140000 would end past the buffer's 132300 frames, so the region is cut
  // to 128300.
  const Case cases[] = {
      {"mono, shown", "Kick.aif", 1, 10000, 0, 2000, 10000, "Kick.aif", "Kick.aif"},
      {"stereo, shown", "Pad.aif", 2, 3000, 0, 500, 3000, "Pad.aif", "Pad.aif"},
      {"a 40-character name, not shown", longName.c_str(), 1, 2000, 3, 7000, 2000,
       "abcdefghijklmnopqrstuvwxyz01234", "abcdefghijklmno"},
      {"longer than what the buffer leaves", "Long.aif", 2, 140000, 0, 4000, kBufferFrames - 4000, "Long.aif",
       "Long.aif"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZoneRecord& shown = ShownScene(0, kZoneLoad);
    ZoneRecord& zone = gSceneZones[c.zone];
    // ShownScene prepared zone 0 only, and the third case assigns to zone 3, which has to be a
    // Load zone to accept a file.
    zone.play.type = kZoneLoad;
    // A length of 100 matches no case's result, so an assignment that left the length alone would
    // be noticed.
    Region(zone, c.start, 100);
    SampleFileRecord* file = SoxFile(c.file, c.channels, c.frames);
    ASSERT_NE(file, nullptr);
    ClearPlaceholderCalls();
    CreateZoneLibraryList();
    gSetupChanged = 0;
    AssignFileToLoadZone(file, c.zone, SampleFileEntryNumber(file));
    EXPECT_EQ(zone.loadFile, file);
    // The file was just added at the end of the library, so its number equals the count.
    EXPECT_EQ(zone.loadFileNumber, gSampleFileCount);
    EXPECT_EQ(zone.loadFileDataFork, 1) << "an AIFF file";
    EXPECT_STREQ(zone.loadFileName, c.fileName);
    EXPECT_STREQ(zone.name, c.zoneName);
    EXPECT_EQ(zone.play.absoluteStart, c.start);
    EXPECT_EQ(zone.play.length, c.length);
    EXPECT_EQ(zone.play.baseLength, c.length);
    EXPECT_EQ(zone.play.end, c.start + c.length);
    EXPECT_EQ(zone.lengthUnits, c.length / 1024);
    EXPECT_EQ(zone.lengthRemainder, c.length % 1024);
    const std::vector<std::string> rows = ListWindowRows(kZoneLibrary);
    ASSERT_GT(rows.size(), static_cast<size_t>(c.zone));
    EXPECT_NE(rows[static_cast<size_t>(c.zone)].find(std::string(c.zoneName).substr(0, 15)), std::string::npos)
        << rows[static_cast<size_t>(c.zone)];
    // Menu items count from 1 and two items stand before the zones, so zone 0 is item 3.
    EXPECT_EQ(GetMenuItemText(kZoneMenuId, static_cast<int16_t>(c.zone + 3)), c.zoneName);
    EXPECT_EQ(gSetupChanged, 1);
    if (c.zone != 0) {
      EXPECT_NE(shown.loadFile, file) << "the shown zone keeps its file";
    }

    // A note on the zone's key loads the file into the region, and nowhere else.
    FillBuffer();
    // The order matters: the fill goes in first, the note is rendered, and only then do the load
    // requests run and write into the region.
    MapKey(0, 60, c.zone);
    Note(60);
    Render();
    RunZoneLoadRequests();
    // The shorter of file and region is what gets loaded. For Long.aif that is 128300 frames,
    // which leaves no filled frames to expect after the region.
    const int32_t loaded = std::min(c.frames, c.length);
    EXPECT_EQ(FilledFrames(0, c.start), c.start);
    // A sine may cross the fill value on single frames, so up to one percent is tolerated: fewer
    // than 100 of Kick.aif's 10000 frames.
    EXPECT_LT(FilledFrames(c.start, c.start + loaded), loaded / 100) << "the sine replaced the fill";
    EXPECT_EQ(FilledFrames(c.start + loaded, kBufferFrames), kBufferFrames - c.start - loaded);
    // A note-off and one more render end this note before the next case plays the same key.
    PostNote(0x80, 60, 0);
    Render();
  }
}

TEST_F(ZoneSourcePanesTest, AFileIsNotAssignedToAZoneOfAnotherTypeAndBadCountsAreHeld) {
  ZoneRecord& play = ShownScene(0, kZonePlay);
  Region(play, 1000, 500);
  SampleFileRecord odd{};
  odd.file[6] = 200;  // a length byte from a file, beyond a Str63
  // Fills all 63 characters after the length byte, so the names below can only be cut by their own
  // fields' limits, 31 and 15.
  std::fill(odd.file + 7, odd.file + 70, 'n');
  odd.bytesPerChannel = -10;
  odd.channels = 3;
  AssignFileToLoadZone(&odd, 0, 1);
  EXPECT_EQ(play.loadFile, nullptr);
  EXPECT_EQ(play.play.length, 500);
  ZoneRecord& load = ShownScene(1, kZoneLoad);
  Region(load, 1000, 500);
  AssignFileToLoadZone(&odd, 1, 1);
  EXPECT_EQ(load.play.length, 0) << "a negative byte count is no frames";
  EXPECT_EQ(load.play.end, 1000);
  EXPECT_EQ(std::string(load.loadFileName), std::string(31, 'n'));
  EXPECT_EQ(std::string(load.name), std::string(15, 'n'));
  // These two calls have no result to compare. The test passes if they return without touching
  // memory that is not there.
  AssignFileToLoadZone(&odd, 9, 1);  // no such zone
  AssignFileToLoadZone(nullptr, 1, 1);
}

TEST_F(ZoneSourcePanesTest, TheStereoSwitchNeedsAStereoFileTheOtherAlwaysFlips) {
  if (!HaveSox()) GTEST_SKIP() << "sox is not installed";
  SampleFileRecord* mono = SoxFile("Mono.aif", 1, 500);
  SampleFileRecord* stereo = SoxFile("Stereo.aif", 2, 500);
  ASSERT_TRUE(mono != nullptr && stereo != nullptr);
  ZoneRecord& zone = ShownScene(0, kZoneLoad);
  AssignFileToLoadZone(mono, 0, SampleFileEntryNumber(mono));
  // Drawing still pending from the assignment is done first and then cleared, so that PictureIn
  // below reports only what the clicks draw.
  Pump();
  ClearDrawings();
  // Puts the undo state at -1, so the 0 expected after the click proves that a snapshot was taken
  // even though the switch refused.
  ResetZoneUndo();
  ClickWith(56, 0);
  EXPECT_EQ(zone.playStereoFile, 0) << "a mono file cannot be streamed as stereo";
  EXPECT_EQ(gZoneUndo.state, 0) << "the snapshot is taken all the same";
  EXPECT_EQ(PictureIn(56), 0);
  ClickWith(57, 0);
  EXPECT_EQ(zone.loadOption, 1);
  EXPECT_EQ(PictureIn(57), kCheckOnPicture);
  ClickWith(57, 0);
  EXPECT_EQ(zone.loadOption, 0);

  AssignFileToLoadZone(stereo, 0, SampleFileEntryNumber(stereo));
  Pump();
  ClearDrawings();
  ClickWith(56, 0);
  EXPECT_EQ(zone.playStereoFile, 1);
  EXPECT_EQ(PictureIn(56), kCheckOnPicture);
  // Without this the check picture from switching on would still be found after switching off.
  ClearDrawings();
  ClickWith(56, 0);
  EXPECT_EQ(zone.playStereoFile, 0);
  EXPECT_EQ(PictureIn(56), 0) << "switched off: the pane is left to the update";
  Pump();
  EXPECT_EQ(PictureIn(56), 0);
  stereo->channels = 3;  // as a bad file record would have it
  ClickWith(56, 0);
  EXPECT_EQ(zone.playStereoFile, 0) << "only a two-channel file has the switch";

  // The name box only explains itself; the alert takes the Return.
  ASSERT_TRUE(Press(55, 0));
  QTest::mouseRelease(DesktopHandle(), Qt::LeftButton, {}, Q(PaneCentre(55)));
  // The Return is queued before the handler is called, because the alert runs inside that call and
  // needs a key to close it.
  PostEvent(EventRecord{kKeyDown, 13, 0, {}, 0});
  gWindows[kZoneEditorWindow].handlers[55](55);
  EXPECT_TRUE(QueueEmpty()) << "the alert took the Return";
  EXPECT_EQ(zone.loadFile, stereo);
}

TEST_F(ZoneSourcePanesTest, TheSessionNumberIsHeldTo999AndShownAsSessionThenRec) {
  ZoneRecord& zone = ShownScene(0, kZoneLSes);
  zone.recordingBase = 1;
  const struct {
    const char* typed;
    int32_t number;
    const char* text;
  } cases[] = {{"12", 12, "Session 012"}, {"5000", 999, "Session 999"}, {"0", 1, "Session 001"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // The typed number is held to 1 through 999: 5000 becomes 999 and 0 becomes 1. Pane 58 then
    // shows it padded to three digits.
    TypeInto(59, c.typed);
    EXPECT_EQ(zone.recordingBase, c.number);
    EXPECT_EQ(TextIn(58), c.text);
    EXPECT_EQ(gZoneUndo.state, 0);
  }
  TypeInto(59, "7");
  // Typing has just drawn a "Session" text, so it is cleared to make sure the "Rec" text comes
  // from the full redraw.
  ClearDrawings();
  ShowZonePanel();
  EXPECT_EQ(TextIn(58), "Rec 007") << "a full redraw names the recording";
  EXPECT_EQ(TextIn(59), "7");
}

TEST_F(ZoneSourcePanesTest, TheSourceSwitchFitsTheCopyIntoTheNewSource) {
  struct Case {
    const char* what;
    int32_t source;  // before the switch
    int32_t offset, length;
    int32_t offsetAfter, lengthAfter;
    const char* shown;
  };
  // An offset that does not fit goes to 0, and a length is cut. In the third case the offset is
  // 3572, one unit more would reach 4596, so the length becomes 4410 - 3572 = 838. In the fourth,
  // 4096 leaves 314.
  const Case cases[] = {
      // The ring holds 4 units: the length becomes 4 - 2 units and keeps its remainder.
      {"length past the ring", 1, 2 * 1024, 20 * 1024 + 100, 2 * 1024, 2 * 1024 + 100, "Process"},
      {"offset past the ring", 1, 10 * 1024, 3 * 1024, 0, 3 * 1024, "Process"},
      // 3 units + 500 and 1 unit overrun the ring: the length is held to what the offset leaves.
      {"offset with a remainder", 1, 3 * 1024 + 500, 8 * 1024, 3 * 1024 + 500, kRingFrames - 3 * 1024 - 500,
       "Process"},
      {"no units left for the length", 1, 4 * 1024, 5 * 1024, 4 * 1024, kRingFrames - 4 * 1024, "Process"},
      {"into the larger Output Buffer", 0, 1024, 2048, 1024, 2048, "Output"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZoneRecord& zone = ShownScene(0, kZoneCopy);
    CopyFields(zone, c.source, c.offset, c.length);
    ClickWith(60, 0);
    EXPECT_EQ(zone.copySource, c.source != 0 ? 0 : 1);
    EXPECT_EQ(Offset(zone), c.offsetAfter);
    EXPECT_EQ(Length(zone), c.lengthAfter);
    EXPECT_LE(Offset(zone) + Length(zone), c.source != 0 ? kRingFrames : kOutputFrames);
    EXPECT_EQ(TextIn(60), c.shown);
    EXPECT_EQ(gZoneUndo.state, 0);
    // The snapshot must hold the source from before the click, or an undo would bring back the
    // switched one.
    EXPECT_EQ(gZoneUndo.image.copySource, c.source);
  }
}

TEST_F(ZoneSourcePanesTest, TypedOffsetsAndLengthsStayInsideTheSource) {
  struct Case {
    const char* what;
    int32_t source;
    int16_t pane;
    bool inUnits;
    int16_t modifiers;
    const char* typed;
    int32_t offset, length;  // before
    int32_t offsetAfter, lengthAfter;
    const char* shown;
  };
  // In the first case 3386 / 44.1 gives 76 ms, and 76 * 44.1 gives 3351 frames. Shown again, these
  // are 75.98 ms, cut to 0.075. In the third, the offset is held to 4410 - 1024 = 3386, which is 3
  // units and 314, hence the text "314".
  const Case cases[] = {
      // The ring less one unit leaves 3386 frames: 76 ms at most, trunc(76 x 44.1) frames.
      {"offset ms in the ring", 0, 61, false, 0, "1", 0, 1024, 3351, 1024, "0.075"},
      {"offset units in the ring", 0, 61, true, 0, "9", 0, 1024, 3 * 1024, 1024, "3"},
      // 3 units + 1000 and 1 unit do not fit the ring: the offset is held back.
      {"offset remainder past the ring", 0, 61, true, kShift, "1000", 3 * 1024, 1024, kRingFrames - 1024, 1024,
       "314"},
      {"length ms in the Output Buffer", 1, 62, false, 0, "5", 0, 1024, 0, kOutputFrames, "1.000"},
      {"length units in the Output Buffer", 1, 62, true, 0, "200", 1024, 1024, 1024, 42 * 1024, "42"},
      {"length units with a remainder may be 0", 1, 62, true, 0, "0", 0, 500, 0, 500, "0"},
      {"a length of no frames is one frame", 1, 62, true, kShift, "0", 0, 500, 0, 1, "1"},
      {"length remainder past the ring", 0, 62, true, kShift, "1000", 1024, 3 * 1024, 1024, kRingFrames - 1024,
       "314"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before the scene is shown and the value typed, since it decides whether the panes work
    // in time or in units.
    gPreferences.showLengthInKSamples = c.inUnits ? 1 : 0;
    ZoneRecord& zone = ShownScene(0, kZoneCopy);
    CopyFields(zone, c.source, c.offset, c.length);
    TypeInto(c.pane, c.typed, c.modifiers);
    EXPECT_EQ(Offset(zone), c.offsetAfter);
    EXPECT_EQ(Length(zone), c.lengthAfter);
    EXPECT_EQ(TextIn(c.pane), c.shown);
    EXPECT_EQ(gZoneUndo.state, 0);
  }
}

TEST_F(ZoneSourcePanesTest, ANoteCopiesTheOutputBufferStretchIntoTheRegionOnly) {
  ZoneRecord& zone = ShownScene(0, kZoneCopy);
  Region(zone, 3000, 2000);
  // Starts from an empty copy so that the offset and length come from the typing below alone.
  CopyFields(zone, 1, 0, 0);
  gPreferences.showLengthInKSamples = 1;
  TypeInto(61, "5");    // offset 5 units
  TypeInto(62, "300", kShift);  // length 300 frames: copied over and over into the region
  ASSERT_EQ(Offset(zone), 5 * 1024);
  ASSERT_EQ(Length(zone), 300);
  FillBuffer();
  MapKey(0, 64, 0);
  Note(64);
  Render();
  // The stretch the copy reads, marked by its frame number.
  for (int32_t i = 0; i < 300; ++i) {
    gOutputBuffer[2 * (5 * 1024 + i)] = static_cast<int16_t>(i + 1);
    gOutputBuffer[2 * (5 * 1024 + i) + 1] = static_cast<int16_t>(-(i + 1));
  }
  // True means that the note did leave a copy request to carry out.
  ASSERT_TRUE(ServiceCopyRequest());
  EXPECT_EQ(FilledFrames(0, 3000), 3000);
  EXPECT_EQ(FilledFrames(5000, kBufferFrames), kBufferFrames - 5000);
  int wrong = 0;
  int32_t peak = 0;
  for (int32_t k = 0; k < 2000; ++k) peak = std::max<int32_t>(peak, gSampleBuffer[2 * (3000 + k)]);
  // The copy is normalised to its peak: each frame is its source frame scaled by the same factor.
  for (int32_t k = 0; k < 2000; ++k) {
    // The 300 frames repeat: k = 299 gives 300 and k = 300 gives 1 again, so the 2000 frames hold
    // six whole passes and 200 frames of a seventh.
    const int32_t i = k % 300 + 1;
    // The highest mark, 300, is scaled to 32000, so 150 becomes 16000 and 1 becomes 106. A
    // difference of 1 is allowed for rounding, but the right channel must be the exact negative of
    // the left.
    const int32_t want = static_cast<int32_t>(int64_t{i} * 32000 / 300);
    wrong += std::abs(gSampleBuffer[2 * (3000 + k)] - want) > 1 || gSampleBuffer[2 * (3000 + k) + 1] != -gSampleBuffer[2 * (3000 + k)];
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(peak, 0);
}

}  // namespace
