// What the key clicks do to sounding voices (a Command-click releases the newest voice of the
// key that accepts, a drag every voice of the channel left without a zone) and the notes an
// Option-click plays with the mouse.
#include <gtest/gtest.h>

#include "data/samples/SampleBufferFlags.h"
#include "engine/voices/NoteOn.h"
#include "platform/realtime/EngineLock.h"
#include "tests/ui/setup/KeyMapFixture.h"

namespace {

bool Releasing(const Voice& v) { return v.AmpEnvelope.Stage == kStageRelease; }

TEST_F(KeyMapTest, ACommandClickReleasesTheNewestVoiceOfTheKeyThatAccepts) {
  MapRun(0, 48, 50, 5);
  ShowAnew();
  Voice& oldest = Sound(0, 0, 49);
  Voice& middle = Sound(1, 0, 49);
  Voice& newest = Sound(2, 0, 49);
  Voice& otherChannel = Sound(3, 1, 49);
  newest.AmpEnvelope.Stage = kStageRelease;  // releasing already: refuses, the walk goes on
  QTest::mouseClick(DesktopHandle(), Qt::LeftButton, Qt::ControlModifier, Q(GlobalKey(49)));
  Pump();
  EXPECT_EQ(gCurrentPreset.keyZone[0][49], 0);
  EXPECT_EQ(gCurrentPreset.keyZonePointer[0][49], nullptr);
  EXPECT_EQ(SetupPane(PaneOfKey(49))->value, 0);
  EXPECT_EQ(KeyPixel(49), DefaultPixel(49));
  EXPECT_EQ(gCurrentPreset.keyZone[0][48], 5) << "the rest of the run stays";
  EXPECT_TRUE(Releasing(middle));
  EXPECT_EQ(middle.KeyHeld, 0);
  EXPECT_FALSE(Releasing(oldest)) << "keeps sounding until its own note-off";
  EXPECT_EQ(oldest.KeyHeld, 1);
  EXPECT_FALSE(Releasing(otherChannel));
  EXPECT_EQ(gPresetModified.load(), 1);
  // The key has no zone now, and its note-off still ends the voice that kept sounding.
  LockEngine();
  NoteOff(0, 49);
  UnlockEngine();
  EXPECT_TRUE(Releasing(oldest));
  Capture("key-command-click");
}

TEST_F(KeyMapTest, TheVoiceWalksStopAtAZoneThatIgnoresNoteOffAndTellARecording) {
  MapRun(0, 48, 50, 5);
  ShowAnew();
  Voice& behind = Sound(0, 0, 48);
  Voice& ignoring = Sound(1, 0, 48, 0, 2);
  QTest::mouseClick(DesktopHandle(), Qt::LeftButton, Qt::ControlModifier, Q(GlobalKey(48)));
  Pump();
  EXPECT_EQ(ignoring.KeyHeld, 0);
  EXPECT_FALSE(Releasing(ignoring));
  EXPECT_FALSE(Releasing(behind)) << "the walk stopped";

  gActiveVoices = nullptr;
  gRedrawSampleEditor = 0;
  gRedrawBufferOverview = 0;
  Voice& recording = Sound(2, 0, 50, 0, 0, kZoneRec);
  QTest::mouseClick(DesktopHandle(), Qt::LeftButton, Qt::ControlModifier, Q(GlobalKey(50)));
  Pump();
  EXPECT_EQ(recording.FadeOut, 1);
  EXPECT_EQ(gRedrawSampleEditor.load(), 1);
  EXPECT_EQ(gRedrawBufferOverview.load(), 1);
}

// A click without movement writes no key, but the voices of the channel whose key has no zone
// in the selected layer (here started by layer 1 on the same channel) go up.
TEST_F(KeyMapTest, AClickReleasesTheChannelsVoicesWithoutAZoneInTheLayer) {
  MapRun(0, 48, 50, 5);
  Map(1, 70, 3);
  gCurrentPreset.layerChannel[1] = 0;
  ShowAnew();
  Voice& mapped = Sound(0, 0, 49);
  Voice& otherLayer = Sound(1, 0, 70, 1);
  Voice& otherChannel = Sound(2, 4, 70, 1);
  gPresetModified = 0;
  ScriptedDrag(GlobalKey(49), {});
  EXPECT_FALSE(Releasing(mapped));
  EXPECT_TRUE(Releasing(otherLayer));
  EXPECT_FALSE(Releasing(otherChannel));
  EXPECT_EQ(gPresetModified.load(), 0) << "nothing written";
  gCurrentPreset.layerChannel[1] = 1;
}

TEST_F(KeyMapTest, DraggingAnEmptyKeyOverMappedKeysReleasesTheirVoices) {
  MapRun(0, 48, 52, 5);
  ShowAnew();
  Voice& first = Sound(0, 0, 50);
  Voice& ignoring = Sound(1, 0, 51, 0, 2);
  Voice& newest = Sound(2, 0, 52);
  ScriptedDrag(GlobalKey(53), {GlobalKey(50)});
  EXPECT_EQ(gCurrentPreset.keyZone[0][50], 0);
  EXPECT_TRUE(Releasing(newest));
  EXPECT_FALSE(Releasing(ignoring));
  EXPECT_FALSE(Releasing(first)) << "the walk stopped at the zone that ignores note-off";
}

// An Option-click plays: each movement ends the note and starts the key under the mouse with
// the velocity of its height, 0 at the top edge.
TEST_F(KeyMapTest, PlayingWithTheMousePostsANoteForEveryMovement) {
  gCurrentPreset.layerChannel[0] = 2;
  ShowAnew();
  const Rect box = GetRegionBounds(SetupPane(PaneOfKey(60))->area);
  const int h = (box.left + box.right) / 2 - 4;  // within the white key's upper part too
  const int height = box.bottom - box.top;
  const auto at = [](int hh, int v) { return Global(hh, v); };
  char low[16];
  std::snprintf(low, sizeof low, "92 3c %02x", 127 - 127 / height);
  char middle[16];
  const int mid = box.top + height / 2;
  std::snprintf(middle, sizeof middle, "92 3c %02x", 127 - ((box.bottom - mid) * 127) / height);
  const Point key62 = GlobalKey(62);
  const Rect box62 = GetRegionBounds(SetupPane(PaneOfKey(62))->area);
  char other[16];
  std::snprintf(other, sizeof other, "92 3e %02x",
                127 - ((box62.bottom - (key62.v - Global(0, 0).v)) * 127) / (box62.bottom - box62.top));
  ScriptedDrag(at(h, box.top), {at(h, box.bottom - 1), at(h + 1, mid), key62, Global(5, 5)}, Qt::AltModifier);
  const std::vector<std::string> expected = {"92 3c 00", "82 3c 40", low,        "82 3c 40", middle,
                                             "82 3c 40", other,      "82 3e 40"};
  EXPECT_EQ(DrainNotes(), expected);
  EXPECT_EQ(gCurrentPreset.keyZone[0][60], 0) << "playing writes nothing";
  gCurrentPreset.layerChannel[0] = 0;
}

}  // namespace
