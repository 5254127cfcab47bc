// The Zone editor's edits heard by sounding voices: notes through the real dispatcher on the
// offline device start voices of the edited zone and of others; level, a Rec. zone's out level,
// pan and the Pattern choice reach the edited zone's voices and nothing else does, and the
// other edits change no voice at all.
#include <QTest>
#include <cstring>
#include <functional>
#include <vector>

#include "data/records/PatternDefaults.h"
#include "data/records/PatternRecord.h"
#include "data/records/Memory.h"
#include "platform/ui/controls/Menus.h"
#include "tests/ui/editors/ZoneSceneFixture.h"

namespace {

// What a voice holds of its zone, byte for byte.
struct Held {
  Voice* voice;
  // Compared as a whole, so a stray write to a field no case names is still noticed.
  VoiceZoneCopy copy;
  // Held apart from the zone copy because choosing another Pattern is expected to change the
  // element and leave the copy alone.
  PatternElement element;
};

// Tests photograph the active voices, make one edit through the editor and compare the voices with
// the photographs. SetUp supplies two Patterns whose first elements differ, so that a change from
// one to the other can be seen in a voice.
class ZoneLiveVoicesTest : public ZoneSceneTest {
 protected:
  void SetUp() override {
    ZoneSceneTest::SetUp();
    for (int i = 0; i < 2; ++i) {
      auto* pattern = static_cast<PatternRecord*>(AllocClear(sizeof(PatternRecord)));
      InitNewPattern(*pattern, gPatternCount + 1);
      // The first Pattern gets length 1000 and pitch 1.0, the second 1500 and 2.0.
      pattern->firstElement.length = pattern->firstElement.lengthSetting = 1000 + 500 * i;
      pattern->firstElement.pitch = pattern->firstElement.pitchSetting = 1.0f + static_cast<float>(i);
      gPatterns[gPatternCount++] = pattern;
      // The menu gains a row for each Pattern added, since Choose picks by item position.
      AppendMenuItemText(kPatternMenuId, BoundedField(pattern->name));
    }
  }
  static Held Take(Voice* v) {
    Held h{v, {}, {}};
    // Copied with memcpy rather than by assignment, because Same compares raw bytes and assignment
    // need not carry padding over.
    std::memcpy(&h.copy, &v->ZoneCopy, sizeof h.copy);
    std::memcpy(&h.element, &v->CurrentElement, sizeof h.element);
    return h;
  }
  // Every active voice as it is now.
  static std::vector<Held> TakeAll() {
    std::vector<Held> all;
    for (Voice* v = gActiveVoices; v != nullptr; v = v->Next) all.push_back(Take(v));
    return all;
  }
  // The comparison is bitwise, so an expected float must be exactly the value the edit computes,
  // not merely close to it.
  static bool Same(const Held& expected, const Voice& v) {
    return std::memcmp(&expected.copy, &v.ZoneCopy, sizeof expected.copy) == 0 &&
           std::memcmp(&expected.element, &v.CurrentElement, sizeof expected.element) == 0;
  }
};

// Each case turns the photographs of the edited zone's voices into a prediction and leaves the
// others as taken. One comparison then proves both that the edit arrived and that it went nowhere
// else.
TEST_F(ZoneLiveVoicesTest, LevelOutLevelPanAndPatternReachOnlyTheEditedZonesVoices) {
  ZoneRecord& other = gSceneZones[1];
  other.play.type = kZonePlay;
  ZoneRecord& rec = gSceneZones[2];
  rec.play.type = kZoneRec;
  ZoneRecord& patterned = gSceneZones[3];
  patterned.play.type = kZonePlay;
  patterned.play.playMode = patterned.playModeSetting = kPlayModePattern;
  patterned.patternSetting = 1;
  patterned.play.pattern = gPatterns[0];
  patterned.play.patternElements = &gPatterns[0]->firstElement;
  gSceneZones[0].play.type = kZonePlay;
  // Keys 60 and 61 share zone 0 and keys 90 and 91 share zone 3, so an edit that reached just the
  // first voice of a zone would fail.
  MapKey(0, 60, 0);
  MapKey(1, 61, 0);
  MapKey(2, 70, 1);
  MapKey(3, 80, 2);
  MapKey(4, 90, 3);
  MapKey(5, 91, 3);
  for (uint8_t key : {60, 61, 70, 80, 90, 91}) Note(key);
  Render(3);
  Voice* voices[8];
  ASSERT_EQ(VoicesOf(gSceneZones[0], voices, 8), 2);
  ASSERT_EQ(VoicesOf(other, voices, 8), 1);
  ASSERT_EQ(VoicesOf(rec, voices, 8), 1) << "the Rec. zone's voice records";
  ASSERT_EQ(VoicesOf(patterned, voices, 8), 2);

  struct Case {
    const char* what;
    int32_t zone;
    std::function<void()> edit;
    // Changes the photograph, not the voice. Current and previous values are both set, so an edit
    // that wrote one of the pair would be caught.
    std::function<void(Held&)> expect;  // what the edited zone's voices take
  };
  const Case cases[] = {
      {"level", 0, [this] { TypeInto(kLevelPane, "50"); },
       [](Held& h) { h.copy.level = h.copy.levelPrevious = 0.5f; }},
      {"pan", 0, [this] { TypeInto(kPanPane, "-40"); },
       [](Held& h) {
         // Pan -40 leaves the left side at full gain and lowers the right to 1 - 40/100 = 0.6.
         h.copy.panLeft = h.copy.panLeftPrevious = 1.0f;
         h.copy.panRight = h.copy.panRightPrevious = 0.6f;
       }},
      {"Rec. out level", 2, [this] { TypeInto(kOutLevelPane, "25"); },
       [](Held& h) { h.copy.level = h.copy.levelPrevious = 0.25f; }},
      {"the Pattern choice", 3, [this] { Choose(kModeParameterPane, 2 + 3); },
       [](Held& h) { std::memcpy(&h.element, &gPatterns[1]->firstElement, sizeof h.element); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZoneRecord& zone = gSceneZones[c.zone];
    ShownScene(c.zone, zone.play.type, zone.play.playMode);
    // Taken anew for each case, after the zone is shown, so earlier edits are part of the starting
    // state.
    std::vector<Held> before = TakeAll();
    c.edit();
    int edited = 0;
    for (Held& h : before) {
      // Voices are matched by the zone id in their own copy; a voice with another id keeps its
      // photograph unchanged and must still equal it.
      if (h.copy.id == zone.play.id) {
        c.expect(h);
        ++edited;
      }
      EXPECT_TRUE(Same(h, *h.voice)) << "voice of zone id " << h.copy.id;
    }
    // Without this the case would pass even if the edited zone had no voice left to check.
    EXPECT_GE(edited, 1);
    Render();  // and the engine plays on with it
  }
}

// These edits are written to the zone record but must leave sounding voices as they are, including
// the two voices of the edited zone itself.
TEST_F(ZoneLiveVoicesTest, TheOtherEditsChangeNoVoice) {
  ZoneRecord& zone = gSceneZones[0];
  zone.play.type = kZonePlay;
  zone.play.playMode = zone.playModeSetting = 1;  // "Fuz" on pane 43
  MapKey(0, 60, 0);
  MapKey(1, 61, 0);
  Note(60);
  Note(61);
  Render(2);
  Voice* voices[4];
  ASSERT_EQ(VoicesOf(zone, voices, 4), 2);
  struct Case {
    const char* what;
    std::function<void()> edit;
    std::function<bool(const ZoneRecord&)> written;
  };
  // Typed semitones are stored in hundredths, so -12 becomes -1200. With Shift the same pane
  // writes the fine tune instead, where 7 stays 7.
  const Case cases[] = {
      {"transpose", [this] { TypeInto(kTransposePane, "-12"); }, [](const ZoneRecord& z) { return z.transpose == -1200; }},
      {"fine tune", [this] { TypeInto(kTransposePane, "7", static_cast<int16_t>(kShiftKey)); },
       [](const ZoneRecord& z) { return z.fineTune == 7; }},
      {"Fuz", [this] { TypeInto(kModeParameterPane, "100"); }, [](const ZoneRecord& z) { return z.fuzzSetting == 100; }},
      {"filter frequency", [this] { TypeInto(18, "30"); }, [](const ZoneRecord& z) { return z.filterFrequencyIndex == 30; }},
      {"filter type", [this] { ClickWith(15, 0); }, [](const ZoneRecord& z) { return z.play.filterType == 2; }},
      {"protection", [this] { Choose(kPane35OptionPane, 4); }, [](const ZoneRecord& z) { return z.play.isProtected == 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShownScene(0, kZonePlay, 1);
    std::vector<Held> before = TakeAll();
    c.edit();
    // Shows that the edit really took place; otherwise unchanged voices would prove nothing.
    EXPECT_TRUE(c.written(zone));
    for (const Held& h : before) EXPECT_TRUE(Same(h, *h.voice));
  }
}

}  // namespace
