// The Zone Library: a new zone's values field by field, MapZoneToKey over runs of keys, the key
// hint of a row dragged onto the Setup window, Find and Find Next with the key's blink, Cut
// with its renumbering, its question and its refusals, and the pointers a Paste fetches again.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "app/KeyBlink.h"
#include "app/menus/MenuBar.h"
#include "app/windows/ZoneEditorHooks.h"
#include "data/codecs/ZoneCodec.h"
#include "data/libraries/EditorSelection.h"
#include "data/libraries/RelinkReferences.h"
#include "data/records/BuiltinTables.h"
#include "data/records/EnvelopeDefaults.h"
#include "data/records/EnvelopeRecord.h"
#include "data/records/PatternDefaults.h"
#include "data/records/PatternRecord.h"
#include "data/records/TableDefaults.h"
#include "data/records/ZoneDefaults.h"
#include "data/samples/SampleBufferSize.h"
#include "engine/EngineControl.h"
#include "engine/EngineHooks.h"
#include "engine/devices/AudioDevices.h"
#include "engine/memory/AudioMemory.h"
#include "engine/voices/NoteOn.h"
#include "platform/audio/OfflineDevice.h"
#include "platform/ui/services/SystemServices.h"
#include "tests/ui/libraries/ListWindowFixture.h"
#include "ui/libraries/ZoneLibrary.h"
#include "ui/libraries/ZoneSearch.h"
#include "ui/setup/KeyHint.h"
#include "ui/setup/MapZoneToKey.h"
#include "ui/setup/SetupText.h"

namespace {

class ZoneLibraryTest : public ListWindowTest {
 protected:
  void SetUp() override {
    ListWindowTest::SetUp();
    DataUiHooks hooks;
    FillMenuHooks(hooks);
    hooks.syncZoneEditor = gZoneEditorHooks.syncZoneEditor;
    SetDataUiHooks(hooks);
    if (gZoneCount == 0) {
      ASSERT_TRUE(CreateDefaultZone());
    }
    CreateZoneLibraryList();
    gCurrentPresetNumber = 0;
    gEditedPresetNumber = 0;
    gEditedPreset = &gCurrentPreset;
    gSelectedVoiceLayer = 0;
    gZoneSearch = ZoneSearch{};
    gKeyBlink = KeyBlink{};
  }
  // Zones up to `count` made by New.
  static void MakeZones(int32_t count) {
    while (gZoneCount < count) ZoneLibraryNew();
  }
  static void Select(int32_t row) { SelectZoneLibraryRow(row); }
  static void Put(PresetRecord& p, int32_t layer, int32_t first, int32_t last, int32_t number) {
    for (int32_t k = first; k <= last; ++k) {
      p.keyZone[layer][k] = static_cast<int16_t>(number);
      p.keyZonePointer[layer][k] = number >= 1 ? gZones[number - 1] : nullptr;
      p.rangeKey[layer][k] = static_cast<uint8_t>(first);
    }
  }
  static PresetRecord& Stored(int32_t slot) {
    if (gPresets[slot] == nullptr) gPresets[slot] = AllocateNewPreset("Stored", 0);
    return *gPresets[slot];
  }
  static std::vector<std::string> ZoneNames() { return NamesOf(kZoneLibrary); }
};

uint32_t WordAt(const std::array<uint8_t, kZoneRecordSize>& image, size_t at) {
  return (uint32_t{image[at]} << 24) | (uint32_t{image[at + 1]} << 16) | (uint32_t{image[at + 2]} << 8) | image[at + 3];
}
float FloatAt(const std::array<uint8_t, kZoneRecordSize>& image, size_t at) {
  const uint32_t word = WordAt(image, at);
  float f;
  std::memcpy(&f, &word, sizeof f);
  return f;
}

// The image of a new zone against the table of its values: every word the table names holds
// its value, the pointers point where they should, and every other byte is 0.
TEST_F(ZoneLibraryTest, NewMakesTheNewZoneValuesFieldByField) {
  MakeZones(2);
  ZoneLibraryNew();
  ASSERT_EQ(gZoneCount, 3);
  const int32_t k = 2;
  const ZoneRecord& z = *gZones[k];
  std::array<uint8_t, kZoneRecordSize> image{};
  EncodeZoneRecord(z, image);
  struct Word {
    size_t at;
    int64_t value;
  };
  const int32_t units = gSampleFrames / 1024;
  const Word words[] = {{0, k},      {28, 0},    {36, 1},     {100, 128},  {148, k},    {192, 0},    {196, 220500},
                        {200, 220500}, {204, gSampleFrames}, {208, 0}, {220, 220500}, {388, 72}, {432, 215},
                        {436, 340},  {440, units}, {456, 64},  {464, 100},  {468, 100},  {472, 100},  {496, 64},
                        {500, 64},   {512, 1},   {528, 1},    {544, 215},  {548, 340},  {584, 1},    {656, 1},
                        {668, 72},   {984, 1},   {992, 1},    {1040, k + 1}};
  const struct {
    size_t at;
    float value;
  } floats[] = {{64, 0.1f}, {68, 0.8f}, {104, 1.0f}, {124, 1.0f}, {128, 1.0f}, {132, 1.0f}, {228, 1.0f},
                {232, 1.0f}, {364, 128.0f}, {368, 0.0f}, {372, 1.0f}, {376, 1.0f}, {384, 1.0f}};
  std::vector<bool> covered(kZoneRecordSize, false);
  const auto cover = [&](size_t at, size_t length) {
    for (size_t i = at; i < at + length; ++i) covered[i] = true;
  };
  for (const Word& w : words) {
    EXPECT_EQ(WordAt(image, w.at), static_cast<uint32_t>(w.value)) << "offset " << w.at;
    cover(w.at, 4);
  }
  for (const auto& f : floats) {
    EXPECT_EQ(FloatAt(image, f.at), f.value) << "offset " << f.at;
    cover(f.at, 4);
  }
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[8])), "Zone Nr   3");
  cover(8, 16);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[552])), "undefined");
  cover(552, 32);
  // The id: 16 bits, sign-extended, no other zone's.
  EXPECT_GE(z.play.id, -32768);
  EXPECT_LE(z.play.id, 32767);
  for (int32_t i = 0; i < k; ++i) EXPECT_NE(gZones[i]->play.id, z.play.id);
  cover(24, 4);
  // The table pointers at the Default Table's values, the envelopes at Envelope 1.
  const VoiceZoneCopy& p = z.play;
  for (float* curve : {p.waveMixCurve, p.waveTableA, p.waveTableB, p.relativeStartCurve, p.lengthCurve,
                       p.absoluteStartCurve, p.inputLevelCurve, p.feedbackCurve, p.overdriveCurve, p.thresholdCurve,
                       p.fuzzCurve, p.velocityCurve, p.patternSelectCurve, p.spiralCurve, p.envelopeSelectCurve,
                       p.resonanceCurve, p.resonanceDepthCurve, p.panCurve, p.tuningCurve, p.levelCurve, p.scrubCurve,
                       p.filterFrequencyCurve, p.filterQCurve})
    EXPECT_EQ(curve, gDefaultTable.values);
  cover(92, 4);
  cover(252, 8);
  cover(264, 80);
  for (EnvelopeRecord* e : {z.ampEnvelope, z.frequencyEnvelope, z.qEnvelope, z.waveEnvelope}) EXPECT_EQ(e, gEnvelopes[0]);
  for (size_t at : {392, 400, 408, 416}) cover(at, 4);
  for (size_t at = 0; at < kZoneRecordSize; ++at)
    if (!covered[at]) {
      EXPECT_EQ(image[at], 0) << "offset " << at;
    }
  // Its row, menu item and selection; the Zone editor shows it in front.
  EXPECT_EQ(ListWindowRows(kZoneLibrary)[k], "  p Zone Nr   3    ");
  EXPECT_EQ(GetMenuItemText(kZoneMenuId, static_cast<int16_t>(k + 3)), "Zone Nr   3");
  EXPECT_EQ(gSelectedZoneRow, k);
  EXPECT_TRUE(ListCellSelected(kZoneLibrary.state->list, static_cast<int16_t>(k)));
  EXPECT_EQ(gZoneToEdit.load(), k);
  EXPECT_EQ(gShownZone, k);
  EXPECT_EQ(FrontNonFloatingWindow(), gWindows[kZoneEditorWindow].window);
  EXPECT_EQ(gSetupChanged, 1);
}

TEST_F(ZoneLibraryTest, NewTakesTheFilterViewAndStopsAtAFullLibrary) {
  MakeZones(2);
  gZones[1]->filterPanelShown = 1;
  gZoneToEdit = 1;
  ZoneLibraryNew();
  EXPECT_EQ(gZones[2]->filterPanelShown, 1);
  gZoneToEdit = 0;
  ZoneLibraryNew();
  EXPECT_EQ(gZones[3]->filterPanelShown, 0);
  const int32_t count = gZoneCount;
  gZoneCount = kMaxZones;
  EXPECT_EQ(AlertOf(ZoneLibraryNew), 26);
  gZoneCount = count;
  EXPECT_EQ(ListWindowRows(kZoneLibrary).size(), 4u);
}

// Layer 3 holds zone 2 on keys 40..43; each case maps anew on that key map.
TEST_F(ZoneLibraryTest, MapZoneToKeyEmptiesTheOldRunAboveTheKeyOnly) {
  MakeZones(3);
  struct Case {
    int32_t key;
    int result;
    std::vector<int16_t> keys40to44;  // zone numbers after
  };
  const Case cases[] = {
      {41, 1, {2, 3, 0, 0, 0}},  // the run above 41 empties, 40 keeps it
      {40, 1, {3, 0, 0, 0, 0}},
      {44, 1, {2, 2, 2, 2, 3}},  // an empty key: nothing else changes
      {128, 0, {2, 2, 2, 2, 0}},
      {-1, 0, {2, 2, 2, 2, 0}},
  };
  gSelectedVoiceLayer = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    gCurrentPreset = PresetRecord{};
    gCurrentPreset.layerChannel[3] = 2;
    Put(gCurrentPreset, 3, 40, 43, 2);
    gPresetModified = 0;
    gZoneToEdit = 0;
    EXPECT_EQ(MapZoneToKey(c.key, 2), c.result);
    for (int32_t k = 40; k <= 44; ++k) {
      const int16_t n = c.keys40to44[static_cast<size_t>(k - 40)];
      EXPECT_EQ(gCurrentPreset.keyZone[3][k], n) << k;
      EXPECT_EQ(gCurrentPreset.keyZonePointer[3][k], n >= 1 ? gZones[n - 1] : nullptr) << k;
    }
    if (c.result == 0) {
      EXPECT_EQ(gPresetModified, 0);
      continue;
    }
    EXPECT_EQ(gCurrentPreset.rangeKey[3][c.key], c.key);
    EXPECT_EQ(gCurrentPreset.layerUsed[3], 1);
    EXPECT_EQ(gPresetModified, 1);
    EXPECT_EQ(gZoneToEdit.load(), 2);
    EXPECT_EQ(PaneOf(kZoneEditorWindow, 6)->value, 3);
  }
  EXPECT_EQ(MapZoneToKey(40, 3), 0) << "a zone outside the library";
}

// A row dragged from the list onto key 48: the hint in pane 102 while over the keys, then the
// zone on the key and the hint gone.
TEST_F(ZoneLibraryTest, ARowDroppedOnAKeyShowsTheHintAndMapsTheZone) {
  MakeZones(3);
  gCurrentPreset = PresetRecord{};
  ShowWindowInFront(kSetupWindow);
  ShowWindowInFront(kZoneLibraryWindow);
  MoveWindow(gWindows[kZoneLibraryWindow].window, 700, 400);
  Pump();
  const Rect zoneWindow = WindowContentRect(gWindows[kZoneLibraryWindow].window);
  const Rect cell = ListCellRect(kZoneLibrary.state->list, 1);
  const Point from = P(zoneWindow.left + (cell.left + cell.right) / 2, zoneWindow.top + (cell.top + cell.bottom) / 2);
  const int16_t pane = static_cast<int16_t>(3 + 48 - gKeyboardFirstKey);
  const Rect key = SetupPaneBounds(pane);
  const Point onKey = Global((key.left + key.right) / 2, key.bottom - 4);
  const Rect hint = SetupPaneBounds(102);
  int32_t hintShown = 0;
  QImage during;
  ScriptedDrag(from, {P(from.h, from.v + 40), P(onKey.h, onKey.v - 2), onKey}, {}, [&] {
    hintShown = gKeyHintShown;
    during = Image().copy(hint.left, hint.top, hint.right - hint.left, hint.bottom - hint.top);
  });
  EXPECT_EQ(hintShown, 1);
  int dark = 0;
  for (int y = 0; y < during.height(); ++y)
    for (int x = 0; x < during.width(); ++x) dark += qGray(during.pixel(x, y)) < 96 ? 1 : 0;
  EXPECT_GT(dark, 2 * (during.width() + during.height()) - 8) << "the frame and the key's name";
  EXPECT_EQ(gKeyHintShown, 0);
  EXPECT_EQ(gCurrentPreset.keyZone[0][48], 2);
  EXPECT_EQ(gCurrentPreset.keyZonePointer[0][48], gZones[1]);
  EXPECT_EQ(gSetupChanged, 1);
  Capture("zone-library-drop");
}

// Preset 3 (slot 2) holds zone 2 on keys 40..45 of layer 0 and on key 50 of layer 2; Preset 6
// on key 10 of layer 15.
TEST_F(ZoneLibraryTest, FindAndFindNextVisitEachRunOnceThenEnd) {
  MakeZones(3);
  Put(Stored(2), 0, 40, 45, 2);
  Put(Stored(2), 2, 50, 50, 2);
  Put(Stored(5), 15, 10, 10, 2);
  Put(Stored(5), 1, 60, 61, 3);
  Select(1);
  struct Step {
    void (*command)();
    bool hit;
    int32_t preset, layer, key;
    int16_t beep;  // 0: none
  };
  const Step steps[] = {
      {FindZoneInPresets, true, 2, 0, 40, 0},    {FindNextZoneInPresets, true, 2, 2, 50, 0},
      {FindNextZoneInPresets, true, 5, 15, 10, 0}, {FindNextZoneInPresets, false, 127, 15, 127, 2},
      {FindNextZoneInPresets, false, 127, 15, 127, 0},  // no active search: nothing
      {FindZoneInPresets, true, 2, 0, 40, 0},
  };
  for (const Step& s : steps) {
    const uint32_t beeps = SysBeepCount();
    s.command();
    EXPECT_EQ(SysBeepCount() - beeps, s.beep != 0 ? 1u : 0u);
    if (s.beep != 0) {
      EXPECT_EQ(SysBeepLastDuration(), s.beep);
    }
    EXPECT_EQ(gZoneSearch.active, s.hit ? 1 : 0);
    EXPECT_EQ(IsMenuItemEnabled(kEditMenuId, 20), s.hit);
    EXPECT_EQ(gZoneSearch.preset, s.preset);
    EXPECT_EQ(gZoneSearch.layer, s.layer);
    EXPECT_EQ(gZoneSearch.key, s.key);
    if (!s.hit) continue;
    EXPECT_EQ(gEditedPresetNumber.load(), s.preset);
    EXPECT_EQ(gEditedPreset.load(), gPresets[s.preset]);
    EXPECT_EQ(gSelectedVoiceLayer, s.layer);
    EXPECT_EQ(gKeyBlink.blink, 1);
    EXPECT_EQ(gKeyBlink.count, 0);
    EXPECT_EQ(gKeyBlink.key, s.key);
  }
  EXPECT_EQ(gZoneToEdit.load(), 1);
  // A zone on no key: the beep of 10 and Find Next off.
  ZoneLibraryNew();
  Select(3);
  FindZoneInPresets();
  EXPECT_EQ(SysBeepLastDuration(), 10);
  EXPECT_FALSE(IsMenuItemEnabled(kEditMenuId, 20));
}

// The working copy of the current slot is what is searched there, as it is what is shown.
TEST_F(ZoneLibraryTest, FindSearchesTheWorkingCopyOfTheCurrentSlot) {
  MakeZones(2);
  Put(Stored(0), 0, 20, 20, 2);
  Put(gCurrentPreset, 4, 70, 70, 2);
  Select(1);
  FindZoneInPresets();
  EXPECT_EQ(gZoneSearch.layer, 4);
  EXPECT_EQ(gZoneSearch.key, 70);
  EXPECT_EQ(gEditedPreset.load(), &gCurrentPreset);
}

int gLooks[32];
int gLookCount = 0;
void RecordLook(int32_t, int32_t look) { gLooks[gLookCount++] = look; }

// Sixteen steps alternate the key's look, then the key is drawn as it stands and the blink
// ends; each step is the refresh tick's, and the real drawing greys the key when lit.
TEST_F(ZoneLibraryTest, TheFoundKeyBlinksSixteenStepsThenIsRedrawn) {
  const auto draw = gSetupWindowHooks.drawFoundKey;
  gSetupWindowHooks.drawFoundKey = RecordLook;
  gLookCount = 0;
  StartKeyBlink(50);
  for (int i = 0; i < 20; ++i) StepKeyBlink();
  gSetupWindowHooks.drawFoundKey = draw;
  ASSERT_EQ(gLookCount, 17);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(gLooks[i], i % 2) << i;
  EXPECT_EQ(gLooks[16], kFoundKeyAsItStands);
  EXPECT_EQ(gKeyBlink.blink, 0);
  // The real drawing: lit, the key's pixels change; as it stands, they come back.
  ASSERT_NE(draw, nullptr);
  const int16_t pane = static_cast<int16_t>(3 + 50 - gKeyboardFirstKey);
  const QImage before = PaneImage(pane);
  draw(50, 1);
  EXPECT_NE(PaneImage(pane), before);
  draw(50, kFoundKeyAsItStands);
  EXPECT_EQ(PaneImage(pane), before);
}

// Zone 4 of 10 cut: the zones above move down with their own indexes, the keys that held it
// empty in every Preset, higher numbers go down, links follow.
TEST_F(ZoneLibraryTest, CutRenumbersKeysLinksAndIndexes) {
  MakeZones(10);
  PresetRecord& stored = Stored(3);
  Put(stored, 0, 10, 12, 4);
  Put(stored, 5, 20, 20, 7);
  Put(stored, 6, 30, 30, 2);
  Put(gCurrentPreset, 1, 40, 41, 4);
  Put(gCurrentPreset, 1, 42, 42, 10);
  Stored(0);
  gZones[5]->play.linkedZone = 3;  // zone 6 on the cut zone
  gZones[7]->play.linkedZone = 5;  // zone 8 on zone 6
  gZones[1]->play.linkedZone = 0;  // zone 2 on zone 1
  const ZoneRecord* seven = gZones[6];
  const uint32_t changes = gZoneLibraryChanges;
  std::vector<std::string> names = ZoneNames();
  names.erase(names.begin() + 3);
  Select(3);
  gPresetModified = 1;
  ZoneLibraryCut();
  EXPECT_EQ(ZoneNames(), names);
  ASSERT_EQ(gZoneCount, 9);
  EXPECT_EQ(gZones[9], nullptr);
  for (int32_t i = 0; i < gZoneCount; ++i) EXPECT_EQ(gZones[i]->index, i);
  EXPECT_EQ(gZones[5], seven);
  EXPECT_EQ(gZones[4]->play.linkedZone, 4) << "linked to the cut zone: to itself";
  EXPECT_EQ(gZones[6]->play.linkedZone, 4);
  EXPECT_EQ(gZones[1]->play.linkedZone, 0);
  for (int k = 10; k <= 12; ++k) EXPECT_EQ(stored.keyZone[0][k], 0);
  for (int k = 10; k <= 12; ++k) EXPECT_EQ(stored.keyZonePointer[0][k], nullptr);
  EXPECT_EQ(stored.keyZone[5][20], 6);
  EXPECT_EQ(stored.keyZonePointer[5][20], seven);
  EXPECT_EQ(stored.keyZone[6][30], 2);
  EXPECT_EQ(gCurrentPreset.keyZone[1][40], 0);
  EXPECT_EQ(gCurrentPreset.keyZone[1][42], 9);
  EXPECT_EQ(gCurrentPreset.layerUsed[1], 1);
  EXPECT_EQ(stored.layerUsed[0], 0);
  // The working copy went to its slot first, renumbered there too.
  EXPECT_EQ(gPresetModified, 0);
  EXPECT_EQ(gPresets[0]->keyZone[1][42], 9);
  EXPECT_EQ(gZoneLibraryChanges, changes + 1);
  EXPECT_EQ(gSelectedZoneRow, 2);
  EXPECT_EQ(gZoneToEdit.load(), 2);
  EXPECT_EQ(RetiredRecordCount(), 1);
  std::vector<std::string> rows;
  for (int32_t i = 0; i < gZoneCount; ++i) rows.push_back(ListWindowRowText(kZoneLibrary, i));
  EXPECT_EQ(ListWindowRows(kZoneLibrary), rows);
  EXPECT_EQ(MenuItems(kZoneMenuId, 3), names);
  // Its image went to the clipboard: a Paste gives it back as the last zone.
  ZoneLibraryPaste();
  EXPECT_EQ(ZoneNames().back(), "Zone Nr   4*");
  EXPECT_EQ(gZones[9]->index, 9);
  EXPECT_EQ(gZones[9]->play.linkedZone, 9);
  EXPECT_EQ(gZones[9]->colour, 10);
  FreeUnreachableRecords();
  EXPECT_EQ(RetiredRecordCount(), 0);
}

TEST_F(ZoneLibraryTest, CutFindsKeysByRecordAndAsksOnlyForTheCutZone) {
  MakeZones(3);
  gZones[1]->play.id = gZones[0]->play.id;  // two zones forced to one id
  Put(Stored(4), 2, 60, 62, 2);
  gZones[0]->usedInPreset = 1;  // marked, but on no key: no question
  Select(0);
  EXPECT_EQ(AlertOf(ZoneLibraryCut), 0);
  ASSERT_EQ(gZoneCount, 2);
  for (int k = 60; k <= 62; ++k) EXPECT_EQ(gPresets[4]->keyZone[2][k], 1) << "the other zone of that id keeps its keys";
  EXPECT_EQ(gPresets[4]->keyZonePointer[2][60], gZones[0]);
  // Now on keys: question 37; Cancel leaves everything, the working copy stored all the same.
  gZones[0]->usedInPreset = 1;
  Put(gCurrentPreset, 7, 5, 5, 1);
  Stored(0);
  gPresetModified = 1;
  Select(0);
  const std::vector<std::string> names = ZoneNames();
  AnswerFirst();
  ZoneLibraryCut();
  EXPECT_EQ(ZoneNames(), names);
  EXPECT_EQ(gCurrentPreset.keyZone[7][5], 1);
  EXPECT_EQ(gPresets[0]->keyZone[7][5], 1);
  EXPECT_EQ(gPresetModified, 0);
  EXPECT_EQ(RetiredRecordCount(), 1) << "only the first Cut's";
  // Remove: the keys empty.
  AnswerSecond();
  ZoneLibraryCut();
  EXPECT_EQ(gZoneCount, 1);
  EXPECT_EQ(gCurrentPreset.keyZone[7][5], 0);
  EXPECT_EQ(gPresets[4]->keyZone[2][61], 0);
  // The last zone stays: alert 81.
  EXPECT_EQ(AlertOf(ZoneLibraryCut), 81);
  EXPECT_EQ(gZoneCount, 1);
}

// No record in the current slot: the working copy is renumbered in place, nothing is read
// from the slot.
TEST_F(ZoneLibraryTest, CutWithAnEmptyCurrentSlotRenumbersTheWorkingCopy) {
  MakeZones(3);
  PresetRecord* const kept = gPresets[0];
  gPresets[0] = nullptr;
  Put(gCurrentPreset, 0, 1, 1, 3);
  Select(0);
  ZoneLibraryCut();
  EXPECT_EQ(gPresets[0], nullptr);
  gPresets[0] = kept;
  EXPECT_EQ(gZoneCount, 2);
  EXPECT_EQ(gCurrentPreset.keyZone[0][1], 2);
  EXPECT_EQ(gCurrentPreset.keyZonePointer[0][1], gZones[1]);
}

// A voice still plays the cut zone: the record waits on the retire list until it ends.
TEST_F(ZoneLibraryTest, ACutZoneIsFreedOnlyAfterItsVoicesEnd) {
  MakeZones(2);
  Voice& voice = gVoices[0];
  voice = Voice();
  voice.Zone = gZones[1];
  voice.Next = nullptr;
  gActiveVoices = &voice;
  Select(1);
  ZoneLibraryCut();
  EXPECT_EQ(RetiredRecordCount(), 1);
  FreeUnreachableRecords();
  EXPECT_EQ(RetiredRecordCount(), 1) << "the voice still reaches it";
  gActiveVoices = nullptr;
  voice = Voice();
  FreeUnreachableRecords();
  EXPECT_EQ(RetiredRecordCount(), 0);
}

std::atomic<int> gNoteRequest{0};  // 1: a note-on of key 60 at the next dispatch, 2: its note-off

void DispatchTestNote() noexcept {
  const int request = gNoteRequest.exchange(0);
  if (request == 1) NoteOn(0, 60, 100);
  if (request == 2) NoteOff(0, 60);
}

// The offline device renders the cut zone's voice: the record stays on the retire list while
// it sounds, and is freed on the first periodic free after the voice ended.
TEST_F(ZoneLibraryTest, ACutZoneSoundingOnTheOfflineDriverIsFreedAfterItsVoiceEnds) {
  if (gEnvelopeCount == 0) InstallOnOffEnvelope();
  MakeZones(2);
  BuildFreeVoiceList();
  const OfflineDeviceLayout stereo{1, {2}};
  const OfflineDeviceLayout noInput{0, {}};
  StopAudio();
  ReleaseAudioMemory();
  const uint32_t budget = gMemoryBudget;
  gMemoryBudget = 0xFFFFFFFFu;
  ASSERT_TRUE(ConfigureOfflineDevice(stereo, noInput, 64));
  gOutputFrames = 64;
  ASSERT_EQ(AllocateAudioMemory({100, 1000, 100}), 1);
  gMemoryBudget = budget;
  ZoneRecord& zone = *gZones[1];
  zone.play.start = 0;
  zone.play.length = zone.play.end = 4096;
  zone.play.range = gSampleFrames;
  gCurrentPreset = PresetRecord{};
  for (float& cents : gCurrentPreset.keyPitch[0]) cents = 6000.0f;
  Put(gCurrentPreset, 0, 60, 60, 2);
  gCurrentPreset.layerUsed[0] = 1;
  gEditedPreset = &gCurrentPreset;
  SetMidiDispatchHook(DispatchTestNote);
  StartAudio();
  gNoteRequest = 1;
  RenderOfflineBuffers(4);
  ASSERT_GT(gPlayingVoiceCount.load(), 0);
  Select(1);
  ZoneLibraryCut();
  EXPECT_EQ(gCurrentPreset.keyZonePointer[0][60], nullptr);
  RenderOfflineBuffers(4);
  FreeUnreachableRecords();
  EXPECT_EQ(RetiredRecordCount(), 1) << "the voice still plays it";
  gNoteRequest = 2;
  for (int i = 0; i < 2000 && gPlayingVoiceCount.load() > 0; ++i) RenderOfflineBuffers(1);
  EXPECT_EQ(gPlayingVoiceCount.load(), 0);
  FreeUnreachableRecords();
  EXPECT_EQ(RetiredRecordCount(), 0);
  StopAudio();
  SetMidiDispatchHook(nullptr);
  ReleaseAudioMemory();
}

// A clipboard taken before the last Envelope, Table and Pattern were cut: the paste fetches
// every pointer from the numbers again (the sanitizer build fails on any stale one).
TEST_F(ZoneLibraryTest, APasteAfterEnvelopeTableAndPatternCutsHoldsNoStalePointer) {
  if (gEnvelopeCount == 0) InstallOnOffEnvelope();
  MakeZones(2);
  auto* envelope = static_cast<EnvelopeRecord*>(AllocClear(sizeof(EnvelopeRecord)));
  InitNewEnvelope(*envelope, gEnvelopeCount + 1);
  gEnvelopes[gEnvelopeCount++] = envelope;
  TableRecord* table = AllocateTable();
  InitNewTable(*table, gTableCount + 1);
  gTables[gTableCount++] = table;
  auto* pattern = static_cast<PatternRecord*>(AllocClear(sizeof(PatternRecord)));
  InitNewPattern(*pattern, gPatternCount + 1);
  gPatterns[gPatternCount++] = pattern;
  ZoneRecord& z = *gZones[1];
  z.ampEnvelope = envelope;
  z.ampEnvelopeIndex = gEnvelopeCount - 1;
  z.ampEnvelopeNumber = gEnvelopeCount;
  z.relativeStartTable = gTableCount;
  z.play.relativeStartCurve = table->values;
  z.play.playMode = kPlayModePattern;
  z.playModeSetting = kPlayModePattern;
  z.patternSetting = gPatternCount;
  z.play.pattern = pattern;
  z.play.patternElements = &pattern->firstElement;
  Select(1);
  ZoneLibraryCopy();
  // The three Cuts as their libraries make them: slot emptied, count lowered, record freed.
  gEnvelopes[--gEnvelopeCount] = nullptr;
  FreeMemory(envelope);
  gTables[--gTableCount] = nullptr;
  FreeTable(table);
  gPatterns[--gPatternCount] = nullptr;
  FreePattern(pattern);
  ZoneLibraryPaste();
  const ZoneRecord& pasted = *gZones[2];
  const auto live = [](const EnvelopeRecord* e) {
    for (int32_t i = 0; i < gEnvelopeCount; ++i)
      if (gEnvelopes[i] == e) return true;
    return e == nullptr;
  };
  EXPECT_TRUE(live(pasted.ampEnvelope));
  EXPECT_LE(pasted.ampEnvelopeNumber, gEnvelopeCount);
  EXPECT_LE(pasted.relativeStartTable, gTableCount);
  EXPECT_EQ(pasted.play.relativeStartCurve, TableRecordOf(pasted.relativeStartTable) != nullptr
                                                ? TableRecordOf(pasted.relativeStartTable)->values
                                                : gDefaultTable.values);
  EXPECT_LE(pasted.patternSetting, gPatternCount);
  EXPECT_EQ(pasted.play.pattern, pasted.patternSetting >= 1 ? gPatterns[pasted.patternSetting - 1] : nullptr);
  EXPECT_NE(pasted.play.id, z.play.id);
  EXPECT_EQ(pasted.play.soundingVoices, 0);
  if (pasted.play.pattern != nullptr) {
    EXPECT_EQ(pasted.play.pattern->elementCount, gPatterns[0]->elementCount);
  }
}

}  // namespace
