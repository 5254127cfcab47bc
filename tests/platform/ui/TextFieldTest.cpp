// The single-line text field: caret at a point, Shift-extend, filter and limit, the clipboard in
// program text, and commits (a click outside is put back in the queue).
#include <QFont>
#include <QFontMetrics>
#include <QTest>
#include <string>
#include <vector>

#include "platform/ui/events/KeyTranslation.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/ProgramText.h"
#include "platform/ui/services/SystemServices.h"
#include "platform/ui/drawing/Text.h"
#include "platform/ui/controls/TextField.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// The two Mac Roman characters the tests use: 0x8A is a-diaeresis, 0x80 A-diaeresis.
char32_t Decode(uint8_t b) { return b == 0x8A ? U'\u00E4' : b == 0x80 ? U'\u00C4' : U'?'; }
// The inverse of Decode for the same two characters; others turn into a question mark.
uint8_t Encode(char32_t c) { return c == U'\u00E4' ? 0x8A : c == U'\u00C4' ? 0x80 : '?'; }

bool DigitsOnly(uint8_t c) { return c >= '0' && c <= '9'; }

class TextFieldTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    window_ = OpenWindow(100, 100, 300, 120);
    SetPort(window_);
    field_ = NewTextField(window_, box_, kTextLeft);
    ASSERT_NE(field_, kNoTextField);
    // An inactive field ignores typing, so the tests need it active from the start.
    ActivateTextField(field_, true);
    SetShownTextDecoder(Decode);
    SetTypedTextEncoder(Encode);
  }
  void TearDown() override {
    DisposeTextField(field_);
    // The decoder and encoder are set without naming a field, so they would outlast this one and
    // reach later tests if they were not cleared here.
    SetShownTextDecoder(nullptr);
    SetTypedTextEncoder(nullptr);
    DesktopTest::TearDown();
  }

  // The field's text starts 2 pixels inside the box; widths from the bundled font at 12 pixels.
  int GlobalXAfter(const std::string& prefix) const {
    QFont font("DejaVu Sans");
    font.setPixelSize(12);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Window left 100, plus box left 20, plus the 2 pixel inset: an empty prefix gives 122, and
    // the prefix's width is added to that.
    return 100 + box_.left + 2 + QFontMetrics(font).horizontalAdvance(QString::fromStdString(prefix));
  }

  // Clicks at a global point and hands the mouse-down to the field.
  TextFieldOutcome ClickAt(int h, int v, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(DesktopHandle(), Qt::LeftButton, modifiers, QPoint(h, v));
    // The previous click's mouse-up is still queued: tracking leaves it to the program.
    EventRecord down;
    // Drops events until a mouse-down turns up. If the queue runs out first, the click counts as
    // ignored.
    while (TakeInputEvent(down))
      if (down.what == kMouseDown) return TextFieldEvent(field_, down);
    return TextFieldOutcome::kIgnored;
  }

  // Hands the key straight to the field without using the event queue, so queued mouse events do
  // not get in the way.
  TextFieldOutcome Type(uint8_t c, uint16_t modifiers = 0) {
    EventRecord key;
    key.what = kKeyDown;
    key.message = c;
    key.modifiers = modifiers;
    return TextFieldEvent(field_, key);
  }

  std::pair<int, int> Selection() const {
    int16_t start = 0;
    int16_t end = 0;
    TextFieldSelection(field_, &start, &end);
    return {start, end};
  }

  WindowRef window_ = kNoWindow;
  TextFieldRef field_ = kNoTextField;
  // In window coordinates. With the content at (100, 100) the box covers 120 to 320 across and 130
  // to 150 down on the desktop, which is why the clicks use v = 140.
  Rect box_ = MakeRect(20, 30, 220, 50);
};

TEST_F(TextFieldTest, AClickPlacesTheCaretAndShiftClickExtends) {
  ASSERT_TRUE(SetTextFieldText(field_, "Kick drum"));
  EXPECT_EQ(Selection(), std::make_pair(0, 9)) << "new text is selected whole";
  // One pixel past the boundary after "Kick" is still nearer to offset 4 than to 5. The next click
  // approaches offset 7 from its left side in the same way.
  EXPECT_EQ(ClickAt(GlobalXAfter("Kick") + 1, 140), TextFieldOutcome::kHandled);
  EXPECT_EQ(Selection(), std::make_pair(4, 4));
  EXPECT_EQ(ClickAt(GlobalXAfter("Kick dr") - 1, 140, Qt::ShiftModifier), TextFieldOutcome::kHandled);
  EXPECT_EQ(Selection(), std::make_pair(4, 7));
  // The anchor stays at 4 while the moving end jumps from 7 to 1, so the range is reported in
  // ascending order as 1 to 4.
  EXPECT_EQ(ClickAt(GlobalXAfter("K"), 140, Qt::ShiftModifier), TextFieldOutcome::kHandled);
  EXPECT_EQ(Selection(), std::make_pair(1, 4)) << "extends from the caret's first place";
  // Typing replaces the selected "ick" with one letter.
  Type('X');
  EXPECT_EQ(TextFieldText(field_), "KX drum");
  const QImage image = PortImage(window_);
  bool inkInBox = false;
  // Scans row 40, halfway down the box in window coordinates, for a pixel that is not white.
  for (int x = box_.left; x < box_.right; ++x)
    if (image.pixel(x, 40) != qRgb(255, 255, 255)) inkInBox = true;
  EXPECT_TRUE(inkInBox) << "the text is drawn in the box";
}

TEST_F(TextFieldTest, TypingPassesTheFilterAndTheLimitOrBeeps) {
  SetTextFieldFilter(field_, DigitsOnly);
  SetTextFieldLimit(field_, 4);
  // The beep counter is not reset here, so only the difference from this reading counts.
  const uint32_t beeps = SysBeepCount();
  for (const char c : std::string("12a34 5")) Type(static_cast<uint8_t>(c));
  EXPECT_EQ(TextFieldText(field_), "1234");
  EXPECT_EQ(SysBeepCount() - beeps, 3u) << "a, space and the fifth digit";
  // From "1234" with the caret at the end: 8 deletes the 4, 28 steps left over the 3, 127 deletes
  // that 3 forwards, and the 9 then goes in after "12".
  Type(8);
  Type(28);
  Type(127);
  Type('9');
  EXPECT_EQ(TextFieldText(field_), "129");
  EXPECT_FALSE(SetTextFieldText(field_, "12345")) << "longer than the limit";
  EXPECT_EQ(TextFieldText(field_), "129");
}

TEST_F(TextFieldTest, APasteThatWouldPassTheLimitIsRefusedWhole) {
  SetTextFieldLimit(field_, 6);
  ASSERT_TRUE(SetTextFieldText(field_, "Pad"));
  SetTextFieldSelection(field_, 3, 3);
  SetClipboardText("1234");
  const uint32_t beeps = SysBeepCount();
  // 3 characters plus 4 make 7, one over the limit of 6, so nothing is inserted and one beep
  // sounds.
  EXPECT_FALSE(TextFieldPaste(field_));
  EXPECT_EQ(TextFieldText(field_), "Pad") << "never cut to fit";
  EXPECT_EQ(SysBeepCount() - beeps, 1u);
  // The first letter is two bytes in UTF-8 but one byte, 0x80, in program text. The result is five
  // characters long and fits the limit.
  SetClipboardText("\u00C4h");
  EXPECT_EQ(Type('v', kCommandKey), TextFieldOutcome::kHandled);
  EXPECT_EQ(TextFieldText(field_), "Pad\x80h");
  // Selects "Pad" and the 0x80 byte, so the cut has to convert that byte back to UTF-8 for the
  // clipboard.
  SetTextFieldSelection(field_, 0, 4);
  Type('x', kCommandKey);
  EXPECT_EQ(GetClipboardText(), "Pad\u00C4") << "the clipboard holds UTF-8";
  EXPECT_EQ(TextFieldText(field_), "h");
}

TEST_F(TextFieldTest, CommitsOnReturnEnterTabAndAClickOutsideThatIsPutBack) {
  for (const uint8_t key : {13, 3, 9}) EXPECT_EQ(Type(key), TextFieldOutcome::kCommitted) << int(key);
  EXPECT_EQ(Type('q', kCommandKey), TextFieldOutcome::kIgnored) << "other Command keys are the program's";
  // The point is inside the window, which reaches down to 220, but below the box, which ends at
  // 150.
  EXPECT_EQ(ClickAt(300, 190), TextFieldOutcome::kCommitted);
  EventRecord again;
  // ClickAt already took this mouse-down off the queue, so finding it again, ahead of its
  // mouse-up, shows that the field put it back for the program to act on.
  ASSERT_TRUE(TakeInputEvent(again));
  EXPECT_EQ(again.what, kMouseDown);
  EXPECT_EQ(again.where.h, 300);
  EXPECT_EQ(again.where.v, 190);
  ActivateTextField(field_, false);
  EXPECT_EQ(Type('a'), TextFieldOutcome::kIgnored);
}

}  // namespace
