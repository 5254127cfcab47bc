// The colour picker on the toolkit's colour dialog: the prompt and starting colour shown, the
// choice answered in 16-bit channels, a cancel answered false, the periodic task running meanwhile.
#include <QColorDialog>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include "platform/ui/services/ColorPicker.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/services/ToolkitDialogs.h"
#include "tests/platform/ui/ModalScript.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/ScriptedColorPicker.h"

namespace {

// Argument-dependent lookup from inside EXPECT_EQ does not find an operator in this unnamed
// namespace, so the tests compare colours within EXPECT_TRUE.
bool operator==(const RGBColor& a, const RGBColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

class ColorPickerTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    InstallToolkitDialogs(false);
    InstallCountingTask();
  }
  void TearDown() override {
    EXPECT_EQ(TakeUnrunSteps(), 0);
    // The procedure is global, so it is cleared here to keep it from the next test.
    SetColorPickerProc(nullptr);
    DesktopTest::TearDown();
  }
};

TEST_F(ColorPickerTest, AnswersTheChosenColourInSixteenBitChannels) {
  // The dialog shows 0x1234 as 0x12, which would widen to 0x1212. Getting 0x1234 back exactly
  // shows that an unchanged colour answers the original value.
  const RGBColor start{0x1234, 0x8000, 0xFFFF};
  // It differs from the other expected colours, so finding it after a cancel shows that the output
  // was not written.
  const RGBColor untouched{0xAAAA, 0xBBBB, 0xCCCC};
  struct Case {
    const char* what;
    QColor set;  // invalid: left as it opened
    Qt::Key key;
    bool chosen;
    RGBColor expected;
  };
  // An 8-bit channel v comes back as v * 257: 0x12 -> 0x1212.
  const Case cases[] = {
      {"a new colour", QColor(0x12, 0x34, 0x56), Qt::Key_Return, true, RGBColor{0x1212, 0x3434, 0x5656}},
      {"the colour it opened with", QColor(), Qt::Key_Return, true, start},
      {"cancelled", QColor(0x12, 0x34, 0x56), Qt::Key_Escape, false, untouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QString title;
    QColor shown;
    // The script is set up before GetColor, which does not return until the dialog closes. It
    // waits for three more runs of the periodic task, so the dialog is answered only if that task
    // keeps running under it.
    WhenModal("QColorDialog", ModalTaskRuns() + 3, [&](QWidget* widget) {
      auto* dialog = static_cast<QColorDialog*>(widget);
      title = dialog->windowTitle();
      shown = dialog->currentColor();
      if (c.set.isValid()) dialog->setCurrentColor(c.set);
      PressKey(dialog, c.key);
    });
    RGBColor out = untouched;
    EXPECT_EQ(GetColor("Pick a new Zone Color...", start, out), c.chosen);
    EXPECT_TRUE(out == c.expected) << std::hex << out.red << " " << out.green << " " << out.blue;
    EXPECT_EQ(title, "Pick a new Zone Color...");
    EXPECT_EQ(shown.rgb(), qRgb(0x12, 0x80, 0xFF)) << "the dialog opened on the starting colour";
    // Pending focus changes are handled first; then the focus must be back on the desktop window.
    QCoreApplication::processEvents();
    EXPECT_EQ(QGuiApplication::focusWindow(), gDesktop.window->windowHandle());
  }
}

TEST(ScriptedColorPicker, AnswersInOrderAndCancelsWhenNoneIsLeft) {
  ScopedScriptedColorPicker picker;
  picker->answers.push_back(RGBColor{1, 2, 3});
  picker->answers.push_back(std::nullopt);
  RGBColor out{9, 9, 9};
  EXPECT_TRUE(GetColor("first", RGBColor{4, 5, 6}, out));
  EXPECT_TRUE(out == (RGBColor{1, 2, 3}));
  // The same variable is both starting colour and result. An explicit cancel and an exhausted list
  // both leave it at 1, 2, 3.
  EXPECT_FALSE(GetColor("second", out, out));
  EXPECT_FALSE(GetColor("third", out, out));
  EXPECT_TRUE(out == (RGBColor{1, 2, 3}));
  // The request that found no answer left is recorded too.
  ASSERT_EQ(picker->requests.size(), 3u);
  EXPECT_EQ(picker->requests[0].prompt, "first");
  EXPECT_TRUE(picker->requests[0].in == (RGBColor{4, 5, 6}));
}

}  // namespace
