// Typed text to a choice index, over the MIDI-source name tables and a small table with a
// name that is the prefix of another; the tables' entries and their bounds.
#include <gtest/gtest.h>

#include "app/fields/ChoiceFields.h"
#include "app/fields/ChoiceTables.h"

namespace {

// "Note" is a prefix of "Notes", in both orders.
constexpr char kPrefixFirst[][8] = {"Off", "Note", "Notes", "Velo"};
constexpr char kPrefixLast[][8] = {"Off", "Notes", "Note", "Velo"};

TEST(ChoiceText, TheNameTablesHoldTheirEntriesAtTheirStrides) {
  BuildSourceNameTables();
  EXPECT_EQ(ChoiceEntry(&gControllerSourceNames[0][0], 16, 0), "---");
  EXPECT_EQ(ChoiceEntry(&gControllerSourceNames[0][0], 16, 1), "Ctr 0");
  EXPECT_EQ(ChoiceEntry(&gControllerSourceNames[0][0], 16, 128), "Ctr 127");
  EXPECT_EQ(ChoiceEntry(&gControllerSourceNames[0][0], 16, 129), "PolyPres");
  EXPECT_EQ(ChoiceEntry(&gControllerSourceNames[0][0], 16, 135), "Last Vel");
  EXPECT_EQ(ChoiceEntry(&gControllerSourceNames[0][0], 16, 136), "Mod. 1");
  EXPECT_EQ(ChoiceEntry(&gControllerSourceNames[0][0], 16, 235), "Mod. 100");
  EXPECT_EQ(ChoiceEntry(&gControllerSourceNames[0][0], 16, 236), "") << "past the count";
  EXPECT_EQ(ChoiceEntry(&gMidiSetupSourceNames[0][0], 8, 129), "Note");
  EXPECT_EQ(ChoiceEntry(&gMidiSetupSourceNames[0][0], 8, 132), "PrgChg");
  EXPECT_EQ(ChoiceEntry(&gMidiSetupSourceNames[0][0], 8, 133), "");
  EXPECT_EQ(ChoiceEntry(&gMidiSetupSourceNames[0][0], 8, -1), "");
  EXPECT_EQ(ChoiceEntry(nullptr, 8, 0), "");
  EXPECT_EQ(ChoiceEntry(&gMidiSetupSourceNames[0][0], 0, 0), "");
  // An entry without its NUL is read up to the stride.
  const char unterminated[2][4] = {{'a', 'b', 'c', 'd'}, {'e', 0, 0, 0}};
  EXPECT_EQ(ChoiceEntry(&unterminated[0][0], 4, 0), "abcd");
}

TEST(ChoiceText, TypedTextPicksEqualThenPrefixThenNumberElseKeepsAndIsClamped) {
  BuildSourceNameTables();
  struct Case {
    const char* table;
    int16_t stride;
    int32_t first, last;
    const char* text;
    bool dialog;
    int32_t before, expected;
  };
  const char* ctl = &gControllerSourceNames[0][0];
  const char* midi = &gMidiSetupSourceNames[0][0];
  const char* a = &kPrefixFirst[0][0];
  const char* b = &kPrefixLast[0][0];
  const Case cases[] = {
      {ctl, 16, 0, 235, "ctr 7", false, 0, 8},        // whole text, any case
      {ctl, 16, 0, 235, "CTR 12", false, 0, 13},
      {ctl, 16, 0, 235, "atou", false, 0, 130},       // the first entry it begins
      {ctl, 16, 0, 235, "7", false, 0, 8},            // a number: controller 7
      {midi, 8, 0, 132, "200", false, 5, 132},        // clamped to last
      {midi, 8, 0, 132, "", false, 5, 0},             // empty: first in a pane
      {midi, 8, 0, 132, "", true, 5, 5},              // empty: kept in a dialog
      {midi, 8, 0, 132, "zz", false, 5, 5},           // nothing: kept
      {midi, 8, 1, 128, "note", false, 5, 5},         // outside the range: kept
      {midi, 8, 0, 132, "pq", true, 5, 131},          // first letter only: "PBend"
      {midi, 8, 0, 132, "pRgChG", true, 0, 132},
      {a, 8, 0, 3, "note", false, 0, 1},   {a, 8, 0, 3, "notes", false, 0, 2},
      {b, 8, 0, 3, "note", false, 0, 2},   {b, 8, 0, 3, "notes", false, 0, 1},
      {b, 8, 0, 3, "not", false, 0, 1},    {a, 8, 2, 3, "no", false, 0, 2},
      {a, 8, 0, 3, "2147483647", false, 0, 3},        // no overflow past the last
      {a, 8, 3, 0, "note", false, 7, 7},              // first > last: nothing
  };
  for (const Case& c : cases) {
    int32_t result = c.before;
    ParseDialogChoiceText(c.table, c.stride, c.first, c.last, c.text, &result);
    if (!c.dialog) {
      // The pane parser: a pane over the same table.
      result = c.before;
      Pane pane{};
      pane.stringTable = c.table;
      pane.stride = c.stride;
      Pane* panes[1] = {&pane};
      gWindows[0] = WindowSlot{};
      gWindows[0].panes = panes;
      gWindows[0].paneCount = 1;
      ParseChoiceText(0, 0, c.first, c.last, c.text, &result);
      gWindows[0] = WindowSlot{};
    }
    EXPECT_EQ(result, c.expected) << c.text << (c.dialog ? " (dialog)" : "");
  }
}

TEST(ChoiceText, AccentedCapitalsMatchTheirSmallLetters) {
  constexpr char kAccented[][8] = {"\x83t\x8E", "\x80\x85\x86"};  // "Été", "ÄÖÜ"
  int32_t result = 0;
  ParseDialogChoiceText(&kAccented[0][0], 8, 0, 1, "\x8A\x9A\x9F", &result);  // "äöü"
  EXPECT_EQ(result, 1);
  ParseDialogChoiceText(&kAccented[0][0], 8, 0, 1, "\x8EtE", &result);  // "étE"
  EXPECT_EQ(result, 0);
}

}  // namespace
