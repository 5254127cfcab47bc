// The keyboard map dialog with real input acted out on the fake clock: every key's items by
// their numbers, flags flipped and painted at once, numbers dragged within the key's limits and
// typed, OK and its keys keeping the edits, Cancel and its keys restoring the map byte for byte.
#include <QImage>
#include <array>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "app/menus/MenuBar.h"
#include "app/menus/MenuCommands.h"
#include "data/setup/KeyboardMap.h"
#include "data/setup/SetupChanged.h"
#include "midi/keyboard/KeyboardMidi.h"
#include "platform/Clock.h"
#include "platform/ui/drawing/Ports.h"
#include "tests/app/fields/FieldFixture.h"
#include "ui/WindowCode.h"
#include "ui/midi/KeyboardMapDialog.h"

namespace {

// The unit for script times, in clock ticks: a quarter of the double-click time, rounded down by
// the integer division. Steps written as multiples of it keep their spacing when the double-click
// time changes.
uint32_t Quarter() { return GetDblTime() / 4; }

// An item's rectangle on the desktop, and points in it.
Rect GlobalItem(int16_t item) {
  // Item numbers start at 1 while the definition's array starts at 0, hence item - 1. The
  // rectangle is relative to the content area, so the content's origin is added. The position
  // comes from the definition, so the dialog must stand where it is defined.
  const DialogDefinition& d = KeyboardMapDialog();
  const Rect& r = d.items[item - 1].rect;
  return MakeRect(d.content.left + r.left, d.content.top + r.top, d.content.left + r.right, d.content.top + r.bottom);
}
Point CentreOf(int16_t item) {
  const Rect r = GlobalItem(item);
  return P((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}
Point UpperOf(int16_t item) {
  // Two pixels below the top edge, so the press lands in the upper half of a number rather than on
  // its middle.
  const Rect r = GlobalItem(item);
  return P((r.left + r.right) / 2, r.top + 2);
}

QWindow* Handle() { return FieldTestHandle(); }
void Press(Point p) { QTest::mousePress(Handle(), Qt::LeftButton, {}, Q(p)); }
void Release(Point p) { QTest::mouseRelease(Handle(), Qt::LeftButton, {}, Q(p)); }
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(Handle(), key, modifiers); }
void Type(const char* text) {
  for (const char* c = text; *c != '\0'; ++c) QTest::keyClick(Handle(), *c);
}

// The map in its encoded form, so that two states can be compared with one array comparison.
std::array<uint8_t, kKeyboardMapImageSize> Image() {
  std::array<uint8_t, kKeyboardMapImageSize> image{};
  EncodeKeyboardMap(gKeyboardMap, image);
  return image;
}

class KeyboardMapDialogTest : public DesktopTest {
 protected:
  // The map goes back to its defaults before gSetupChanged is cleared, so the flag reports only
  // what the test itself does.
  void SetUp() override {
    DesktopTest::SetUp();
    InitKeyboardMidiMap();
    gSetupChanged = 0;
  }
  void TearDown() override {
    EXPECT_EQ(UnrunScriptSteps(), 0) << "the dialog ended before its script did";
    FlushEvents();
    DesktopTest::TearDown();
  }
  // Steps from `tick` on: a click on the item, one tick per press and release.
  static uint32_t ClickAt(uint32_t tick, int16_t item) {
    // The item is captured by value because the step runs after this function has returned. The
    // result is the first tick after the release, so calls can be chained: a click at tick 2 uses
    // 2 and 3 and returns 4.
    ScriptAt(tick, [item] { Press(CentreOf(item)); });
    ScriptAt(tick + 1, [item] { Release(CentreOf(item)); });
    return tick + 2;
  }
};

TEST_F(KeyboardMapDialogTest, EveryKeysItemsLieOnItsRowInOrderAndEveryNumberIsOneItem) {
  std::set<int16_t> items;
  for (int k = 0; k < kMapKeys; ++k) {
    SCOPED_TRACE(k);
    const int16_t row[] = {KeyMapNumberItem(k, 0), KeyMapNumberItem(k, 1), KeyMapNumberItem(k, 2),
                           KeyMapLatchItem(k), KeyMapRepeatItem(k)};
    for (size_t i = 0; i < std::size(row); ++i) {
      items.insert(row[i]);
      EXPECT_EQ(KeyboardMapDialog().items[row[i] - 1].kind, DialogItemKind::kUserItem);
      const Rect r = GlobalItem(row[i]);
      // The items need only overlap the first one vertically, not share its top edge. From left to
      // right they may touch but not overlap.
      EXPECT_LT(r.top, GlobalItem(row[0]).bottom);
      EXPECT_GT(r.bottom, GlobalItem(row[0]).top);
      if (i > 0) {
        EXPECT_GE(r.left, GlobalItem(row[i - 1]).right);
      }
    }
  }
  // 36 keys with 5 items each give 180 different numbers. With 4 as the lowest and 183 as the
  // highest (183 - 4 + 1 = 180), there is neither a duplicate nor a gap.
  EXPECT_EQ(items.size(), 180u);
  EXPECT_EQ(*items.begin(), 4);
  EXPECT_EQ(*items.rbegin(), 183);
  // The numbering comes in two blocks. Keys 0 to 25 take 4 to 81 for their numbers (26 x 3 = 78),
  // then 82 to 133 for their flags. Keys 26 to 35 start again at 134 and end at 183.
  EXPECT_EQ(KeyMapNumberItem(0, 0), 4);
  EXPECT_EQ(KeyMapNumberItem(25, 2), 81);
  EXPECT_EQ(KeyMapLatchItem(0), 82);
  EXPECT_EQ(KeyMapRepeatItem(25), 133);
  EXPECT_EQ(KeyMapNumberItem(26, 0), 134);
  EXPECT_EQ(KeyMapLatchItem(35), 173);
  EXPECT_EQ(KeyMapRepeatItem(35), 183);
}

TEST_F(KeyboardMapDialogTest, EachFlagItemFlipsItsOwnKeysFlagAndIsPaintedAtOnce) {
  uint32_t tick = 2;
  int painted = 0;
  for (int k = 0; k < kMapKeys; ++k) {
    tick = ClickAt(tick, KeyMapLatchItem(k));
    tick = ClickAt(tick, KeyMapRepeatItem(k));
    // Runs one tick after the second release, while the dialog is still open. Each key therefore
    // uses five ticks: two for each click and one for this look at the window.
    ScriptAt(tick++, [k, &painted] {
      const QImage image = PortImage(FrontWindow());
      const DialogDefinition& d = KeyboardMapDialog();
      for (int16_t item : {KeyMapLatchItem(k), KeyMapRepeatItem(k)}) {
        const Rect& r = d.items[item - 1].rect;
        // Auto repeat starts off, so one click sets it for every key. Latch starts on below
        // kFirstDigitKey and off from there, so a click leaves it set only for the later keys. A
        // centre darker than mid-grey counts as set.
        const bool set = item == KeyMapRepeatItem(k) || k >= kFirstDigitKey;
        if ((qGray(image.pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2)) < 128) == set) ++painted;
      }
    });
  }
  // The picture is taken before Return, since the window is gone once the dialog ends.
  ScriptAt(tick + 2, [] {
    std::filesystem::create_directories(VORN_CAPTURES);
    SaveWindowImage(FrontWindow(), VORN_CAPTURES "/keyboard-map-dialog.png");
    Key(Qt::Key_Return);
  });
  // The script must be started first: the next call returns only when the dialog has ended, and
  // the script's last step is what ends it.
  StartScript();
  RunKeyboardMidiMapDialog();
  for (int k = 0; k < kMapKeys; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(gKeyboardMap.flags[k].latchMode, k < kFirstDigitKey ? 0 : 1) << "the latch flipped";
    EXPECT_EQ(gKeyboardMap.flags[k].autoRepeat, 1);
  }
  EXPECT_EQ(painted, 2 * kMapKeys) << "each flag shows its new state before the dialog ends";
  EXPECT_EQ(gSetupChanged, 1);
}

TEST_F(KeyboardMapDialogTest, ADraggedNumberStopsAtItsKeysLimitsAndAClickTypesOne) {
  const int kC = 2;  // note 50 by default
  // Limits of 40 and 55 lie on either side of the default 50, so a drag in either direction has to
  // be stopped.
  gKeyboardMap.lowest[kC].note = 40;
  gKeyboardMap.highest[kC].note = 55;
  const int16_t note = KeyMapNumberItem(kC, 1);
  const int16_t velocity = KeyMapNumberItem(kC, 2);
  const int16_t channel = KeyMapNumberItem(kFirstDigitKey + 3, 0);
  const struct {
    int16_t toV;  // where the drag ends, far above or below
    int32_t expected;
  } drags[] = {{5, 55}, {890, 40}};
  // The map is not reset between the drags: the first leaves the note at 55, and the second pulls
  // it from there down to 40.
  for (const auto& drag : drags) {
    SCOPED_TRACE(drag.toV);
    ScriptAt(2, [note] { Press(UpperOf(note)); });
    // The mouse moves only after the button has been down for over a quarter of the double-click
    // time, so this is a held press and not the quick click used for typing below.
    ScriptAt(3 + Quarter(), [note, drag] { QTest::mouseMove(Handle(), Q(P(UpperOf(note).h, drag.toV))); });
    ScriptAt(5 + Quarter(), [note, drag] { Release(P(UpperOf(note).h, drag.toV)); });
    ScriptAt(4 * Quarter(), [] { Key(Qt::Key_Return); });
    StartScript();
    RunKeyboardMidiMapDialog();
    EXPECT_EQ(gKeyboardMap.entries[kC].note, drag.expected);
    FlushEvents();
  }
  // Typed numbers are held to the limits too: velocity 200 becomes 127, channel 9 stays 9.
  ScriptAt(2, [velocity] { Press(CentreOf(velocity)); });
  ScriptAt(3, [velocity] { Release(CentreOf(velocity)); });
  // This Return ends the typed entry and not the dialog, which is why the script can go on to
  // click the channel. Only the Enter at the end closes the dialog.
  ScriptAt(3 * Quarter(), [] {
    Type("200");
    Key(Qt::Key_Return);
  });
  ScriptAt(6 * Quarter(), [channel] { Press(CentreOf(channel)); });
  ScriptAt(6 * Quarter() + 1, [channel] { Release(CentreOf(channel)); });
  ScriptAt(9 * Quarter(), [] {
    Type("9");
    Key(Qt::Key_Return);
  });
  ScriptAt(12 * Quarter(), [] { Key(Qt::Key_Enter); });
  StartScript();
  RunKeyboardMidiMapDialog();
  EXPECT_EQ(gKeyboardMap.entries[kC].velocity, 127);
  EXPECT_EQ(gKeyboardMap.entries[kFirstDigitKey + 3].channel, 9);
}

TEST_F(KeyboardMapDialogTest, OkAndItsKeysKeepTheEditsCancelAndItsKeysRestoreTheMapByteForByte) {
  const struct {
    const char* name;
    std::function<void()> close;
    bool mouse;  // a button pressed, released on it the next tick
    bool keeps;
  } cases[] = {
      {"OK", [] { Press(CentreOf(kKeyMapOkItem)); }, true, true},
      {"Return", [] { Key(Qt::Key_Return); }, false, true},
      {"Enter", [] { Key(Qt::Key_Enter); }, false, true},
      {"Cancel", [] { Press(CentreOf(kKeyMapCancelItem)); }, true, false},
      {"Escape", [] { Key(Qt::Key_Escape); }, false, false},
      {"Command-.", [] { Key(Qt::Key_Period, Qt::ControlModifier); }, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from the defaults, because a case that keeps its edits leaves them in the
    // map.
    InitKeyboardMidiMap();
    gKeyboardMap.flags[3].latched = 1;  // a sounding latch is no edit and stays
    gKeyboardMap.entriesTail[5] = 0x5A;
    gSetupChanged = 0;
    // Both copies are taken after the latch and the tail byte are set, so a restore must bring
    // those back too. One comparison covers the encoded form, the other the map in memory.
    const auto before = Image();
    const KeyboardMap mapBefore = gKeyboardMap;
    // Each case makes two kinds of edit, a flag flipped and a number changed by a held press, so
    // Cancel has to undo both.
    uint32_t tick = ClickAt(2, KeyMapLatchItem(30));
    ScriptAt(tick, [] { Press(UpperOf(KeyMapNumberItem(7, 1))); });
    ScriptAt(tick + Quarter() + 1, [] { Release(UpperOf(KeyMapNumberItem(7, 1))); });
    ScriptAt(4 * Quarter(), [&c] { c.close(); });
    // Only the OK and Cancel cases use the mouse, so keeps is enough to tell which button gets the
    // release.
    if (c.mouse) ScriptAt(4 * Quarter() + 1, [&c] { Release(CentreOf(c.keeps ? kKeyMapOkItem : kKeyMapCancelItem)); });
    StartScript();
    RunKeyboardMidiMapDialog();
    if (c.keeps) {
      EXPECT_EQ(gKeyboardMap.flags[30].latchMode, 1);
      EXPECT_EQ(gKeyboardMap.entries[7].note, 56);
      EXPECT_EQ(gSetupChanged, 1);
    } else {
      EXPECT_EQ(Image(), before);
      EXPECT_EQ(std::memcmp(&gKeyboardMap, &mapBefore, sizeof mapBefore), 0);
      EXPECT_EQ(gSetupChanged, 0);
    }
    // Checked within the loop so that a step left over is reported under its own case.
    EXPECT_EQ(UnrunScriptSteps(), 0);
    FlushEvents();
  }
}

// Adds nothing to the fixture; it gives the menu test its own suite name with the same map reset
// and script check.
class KeyboardMapMenuTest : public KeyboardMapDialogTest {};

TEST_F(KeyboardMapMenuTest, TheSettingsMenusSeventhItemRunsTheDialog) {
  InstallWindowCode();
  uint32_t tick = ClickAt(2, KeyMapRepeatItem(0));
  ScriptAt(tick + 2, [] { Key(Qt::Key_Return); });
  StartScript();
  // The command returns only after the dialog has ended, so the clicks and Return must already be
  // scheduled and started.
  DoMenuCommand(kSettingsMenuId, 7);
  EXPECT_EQ(gKeyboardMap.flags[0].autoRepeat, 1);
}

}  // namespace
