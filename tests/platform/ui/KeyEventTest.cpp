// Keys: the translation table, auto-repeat, key-ups without key-downs, shortcuts kept off the
// desktop, and Caps Lock as the layer tracks it without an X server.
#include <QAction>
#include <QKeyEvent>
#include <QTest>
#include <vector>

#include "data/codecs/MacRoman.h"
#include "platform/ui/events/CapsLock.h"
#include "platform/ui/events/KeyTranslation.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/Clock.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

using KeyEventTest = DesktopTest;

// Builds the UTF-8 form of one character, because the converter takes a string, and returns its
// single Mac Roman byte. For e acute, 0xE9 becomes C3 A9 and then 0x8E.
uint8_t MacRomanOf(char32_t c) {
  std::string utf8;
  if (c < 0x80) {
    utf8 += static_cast<char>(c);
  } else if (c < 0x800) {
    // The top bits go into the lead byte and the low six into the next: 0xE9 >> 6 is 3, giving C3,
    // and 0xE9 & 0x3F is 0x29, giving A9.
    utf8 += static_cast<char>(0xC0 | (c >> 6));
    utf8 += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    utf8 += static_cast<char>(0xE0 | (c >> 12));
    utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    utf8 += static_cast<char>(0x80 | (c & 0x3F));
  }
  const std::string mac = Utf8ToMacRoman(utf8);
  // A character that does not convert to exactly one byte is given as a question mark.
  return mac.size() == 1 ? static_cast<uint8_t>(mac[0]) : '?';
}

// One row of the key table: the Qt key, modifiers and text that go in, and the character code and
// modifier bits that must come out. Qt's Control stands for Command, Meta for Control and Alt for
// Option.
struct KeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* text;
  uint8_t charCode;
  uint16_t toolboxModifiers;
};

TEST_F(KeyEventTest, TheKeyTableGivesTheProgramsCharacterCodes) {
  // Needed for typed text beyond ASCII. The setting outlives the test, so it is cleared at the
  // end.
  SetTypedTextEncoder(MacRomanOf);
  const KeyCase cases[] = {
      {"left", Qt::Key_Left, Qt::NoModifier, "", 28, 0},
      {"right", Qt::Key_Right, Qt::NoModifier, "", 29, 0},
      {"up", Qt::Key_Up, Qt::NoModifier, "", 30, 0},
      {"down", Qt::Key_Down, Qt::NoModifier, "", 31, 0},
      {"option-left", Qt::Key_Left, Qt::AltModifier, "", 28, kOptionKey},
      {"return", Qt::Key_Return, Qt::NoModifier, "\r", 13, 0},
      {"enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 3, 0},
      {"backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", 8, 0},
      {"command-backspace", Qt::Key_Backspace, Qt::ControlModifier, "", 8, kCommandKey},
      {"tab", Qt::Key_Tab, Qt::NoModifier, "\t", 9, 0},
      {"escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", 27, 0},
      {"forward delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", 127, 0},
      {"space", Qt::Key_Space, Qt::NoModifier, " ", 32, 0},
      {"option-space", Qt::Key_Space, Qt::AltModifier, " ", 202, kOptionKey},
      {"l", Qt::Key_L, Qt::NoModifier, "l", 'l', 0},
      {"shift-l", Qt::Key_L, Qt::ShiftModifier, "L", 'L', kShiftKey},
      {"command-l", Qt::Key_L, Qt::ControlModifier, "\x0c", 'l', kCommandKey},
      {"command-shift-l", Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier, "\x0c", 'L',
       kCommandKey | kShiftKey},
      {"digit 7", Qt::Key_7, Qt::NoModifier, "7", '7', 0},
      {"control-0", Qt::Key_0, Qt::MetaModifier, "0", '0', kControlKey},
      {"plus", Qt::Key_Plus, Qt::ShiftModifier, "+", '+', kShiftKey},
      {"e acute", Qt::Key_Eacute, Qt::NoModifier, "\xc3\xa9", 0x8E, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    QTest::keyPress(DesktopHandle(), c.key, c.modifiers);
    // The text Qt's key event carries is given explicitly: QTest guesses it from the key only.
    EventRecord event;
    ASSERT_TRUE(TakeInputEvent(event));
    EXPECT_EQ(event.what, kKeyDown);
    EXPECT_EQ(event.modifiers, c.toolboxModifiers);
    // An empty text, as for the arrows, gives code point 0, so the result must then come from the
    // key alone.
    EXPECT_EQ(TranslateKey(c.key, QString::fromUtf8(c.text).toUcs4().value(0), c.toolboxModifiers),
              c.charCode);
    // QTest makes up the event's text from the key, which is not dependable for this letter, so it
    // is checked through the direct call alone.
    if (c.key != Qt::Key_Eacute) {
      EXPECT_EQ(event.message & kCharCodeMask, c.charCode);
    }
    QTest::keyRelease(DesktopHandle(), c.key, c.modifiers);
    // A release is held back at first, since it may turn out to be half of an auto-repeat. It is
    // handed out once the clock has moved on.
    AdvanceFakeClock(20000);
    ASSERT_TRUE(TakeInputEvent(event));
    EXPECT_EQ(event.what, kKeyUp);
  }
  SetTypedTextEncoder(nullptr);
}

TEST_F(KeyEventTest, CapsLockGivesUpperCaseLettersAndItsModifierBit) {
  EXPECT_FALSE(CapsLockDown());
  const uint32_t changes = CapsLockChangeCount();
  QTest::keyClick(DesktopHandle(), Qt::Key_CapsLock);
  EXPECT_TRUE(CapsLockDown());
  // A full click counts as one change, so the press and the release must not both toggle the
  // state.
  EXPECT_EQ(CapsLockChangeCount(), changes + 1);
  EventRecord event;
  EXPECT_FALSE(TakeInputEvent(event)) << "Caps Lock itself posts no key event";
  EXPECT_EQ(event.modifiers & kCapsLockKey, kCapsLockKey) << "the null event carries it";
  EXPECT_EQ(CurrentModifiers() & kCapsLockKey, kCapsLockKey);

  QTest::keyPress(DesktopHandle(), Qt::Key_K, Qt::NoModifier);
  ASSERT_TRUE(TakeInputEvent(event));
  EXPECT_EQ(event.message & kCharCodeMask, 'K');
  // The upper-case letter comes from Caps Lock alone; no Shift bit may be added.
  EXPECT_EQ(event.modifiers, kCapsLockKey);
  QTest::keyRelease(DesktopHandle(), Qt::Key_K, Qt::NoModifier);

  // Turns the lock off again, which checks the way back and leaves the tracked state as the test
  // found it.
  QTest::keyClick(DesktopHandle(), Qt::Key_CapsLock);
  EXPECT_FALSE(CapsLockDown());
  EXPECT_EQ(CapsLockChangeCount(), changes + 2);
}

TEST_F(KeyEventTest, AutoRepeatArrivesAsAutoKey) {
  QTest::keyPress(DesktopHandle(), Qt::Key_A);
  // A second press without the repeat flag and without a release in between; the layer has to
  // notice that the key is already held.
  QTest::sendKeyEvent(QTest::KeyAction::Press, DesktopHandle(), Qt::Key_A, "a", Qt::NoModifier);
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a", true);
  QCoreApplication::sendEvent(DesktopHandle(), &repeat);
  // A release flagged as a repeat must vanish: the list below ends with one key-up, from the real
  // release.
  QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a", true);
  QCoreApplication::sendEvent(DesktopHandle(), &repeatRelease);
  QTest::keyRelease(DesktopHandle(), Qt::Key_A);
  AdvanceFakeClock(20000);
  std::vector<uint16_t> kinds;
  EventRecord event;
  while (TakeInputEvent(event)) kinds.push_back(event.what);
  // The second plain press of a held key and the flagged repeat are both auto-keys.
  EXPECT_EQ(kinds, (std::vector<uint16_t>{kKeyDown, kAutoKey, kAutoKey, kKeyUp}));
}

TEST_F(KeyEventTest, X11sReleaseAndPressWithOneTimestampIsOneAutoKey) {
  auto send = [](QEvent::Type type, quint64 timestamp) {
    QKeyEvent e(type, Qt::Key_B, Qt::NoModifier, "b");
    e.setTimestamp(timestamp);
    QCoreApplication::sendEvent(DesktopHandle(), &e);
  };
  send(QEvent::KeyPress, 100);
  // This release and the next press share the timestamp 600, so together they become one auto-key.
  // The release at 640 has no such partner and comes out as the key-up.
  send(QEvent::KeyRelease, 600);
  send(QEvent::KeyPress, 600);
  send(QEvent::KeyRelease, 640);
  AdvanceFakeClock(20000);
  std::vector<uint16_t> kinds;
  EventRecord event;
  while (TakeInputEvent(event)) kinds.push_back(event.what);
  EXPECT_EQ(kinds, (std::vector<uint16_t>{kKeyDown, kAutoKey, kKeyUp}));
}

// Two quick taps of one key (xdotool sends them so): the second press comes while the first
// release still waits, with its own timestamp, and is a press of its own.
TEST_F(KeyEventTest, APressSoonAfterARealReleaseIsANewKeyDown) {
  auto send = [](QEvent::Type type, quint64 timestamp) {
    QKeyEvent e(type, Qt::Key_Right, Qt::NoModifier, "");
    e.setTimestamp(timestamp);
    QCoreApplication::sendEvent(DesktopHandle(), &e);
  };
  send(QEvent::KeyPress, 100);
  // The stamps 110 and 112 differ, so this is a real release. The clock does not move before the
  // next press, so that press itself must bring the waiting key-up out ahead of its own key-down.
  send(QEvent::KeyRelease, 110);
  send(QEvent::KeyPress, 112);
  send(QEvent::KeyRelease, 120);
  AdvanceFakeClock(20000);
  std::vector<uint16_t> kinds;
  EventRecord event;
  while (TakeInputEvent(event)) kinds.push_back(event.what);
  EXPECT_EQ(kinds, (std::vector<uint16_t>{kKeyDown, kKeyUp, kKeyDown, kKeyUp}));
}

TEST_F(KeyEventTest, AKeyUpWithoutItsKeyDownIsDropped) {
  // The press went to a pop-up menu that has closed since.
  QTest::keyRelease(DesktopHandle(), Qt::Key_Return);
  AdvanceFakeClock(20000);
  EventRecord event;
  EXPECT_FALSE(TakeInputEvent(event));
}

TEST_F(KeyEventTest, LosingTheKeyboardReleasesEveryKeyStillDownOnce) {
  using Seen = std::vector<std::pair<uint16_t, uint32_t>>;
  // Moves the clock on before reading, so releases still held back are part of the result.
  auto take = [] {
    AdvanceFakeClock(20000);
    Seen seen;
    EventRecord event;
    while (TakeInputEvent(event)) seen.emplace_back(event.what, event.message & kCharCodeMask);
    return seen;
  };
  QTest::keyPress(DesktopHandle(), Qt::Key_1);
  QTest::keyPress(DesktopHandle(), Qt::Key_G);
  QTest::keyPress(DesktopHandle(), Qt::Key_H);
  QTest::keyRelease(DesktopHandle(), Qt::Key_H);
  // Sent straight to the desktop window, as happens when another window takes the keyboard.
  QEvent deactivate(QEvent::WindowDeactivate);
  QCoreApplication::sendEvent(gDesktop.window, &deactivate);
  // H comes up first because its release was already waiting, and it is not released a second
  // time. The keys still held follow in the order they were pressed, 1 and then G.
  EXPECT_EQ(take(), (Seen{{kKeyDown, '1'}, {kKeyDown, 'g'}, {kKeyDown, 'h'}, {kKeyUp, 'h'}, {kKeyUp, '1'},
                          {kKeyUp, 'g'}}));
  // A release that still comes here afterwards is one without its key-down.
  QTest::keyRelease(DesktopHandle(), Qt::Key_1);
  EXPECT_EQ(take(), Seen{});
}

TEST_F(KeyEventTest, ShortcutsStayOffSoTheKeyHandlerSeesCommandKeys) {
  QAction quit("Quit");
  quit.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  // An action added to the window would normally make its shortcut live there, and Qt would then
  // take the key before the event queue saw it.
  gDesktop.window->addAction(&quit);
  int triggered = 0;
  QObject::connect(&quit, &QAction::triggered, [&triggered] { ++triggered; });
  QTest::keyClick(DesktopHandle(), Qt::Key_Q, Qt::ControlModifier);
  EventRecord event;
  ASSERT_TRUE(TakeInputEvent(event));
  EXPECT_EQ(event.what, kKeyDown);
  EXPECT_EQ(event.message & kCharCodeMask, 'q');
  EXPECT_EQ(event.modifiers, kCommandKey);
  // The key has to arrive as an ordinary key-down with the Command bit, and the action must not
  // fire as well.
  EXPECT_EQ(triggered, 0);
  gDesktop.window->removeAction(&quit);
}

}  // namespace
