// Without windows, alerts and questions chosen by code print their title and text, so a
// command-line run says what happened; a code without an entry still names itself.
#include <gtest/gtest.h>

#include <string>

#include "data/hooks/AlertTexts.h"
#include "data/hooks/DataUiHooks.h"

TEST(AlertStandIn, AlertsAndQuestionsByCodePrintTheirTitleAndText) {
  const struct {
    void (*show)();
    const char* says;
  } cases[] = {
      {[] { ShowAlert(95); }, "Old File Format! You need to use Vorn v2.5x to convert this Setup"},
      {[] { ShowAlert(7); }, "Not enough memory available! Try quitting other applications."},
      {[] { ShowAlert(5); }, "Alert 5"},
      {[] { AskQuestion(43); }, "Store Preset Do you want to store the changes"},
      {[] { AskQuestion(2); }, "Question 2"},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    c.show();
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find(c.says), std::string::npos) << printed;
  }
}

TEST(AlertStandIn, EveryEntryIsFoundByItsCode) {
  int notes = 0, questions = 0;
  for (int code = 0; code < 200; ++code) {
    if (const AlertText* a = NoteAlertText(code)) notes += a->code == code;
    if (const AlertText* q = QuestionText(code)) questions += q->code == code;
  }
  EXPECT_EQ(notes, 70);
  EXPECT_EQ(questions, 29);
  EXPECT_EQ(QuestionText(95)->title, std::string("Old Vorn Setup"));
  EXPECT_EQ(NoteAlertText(111)->title, std::string("Can't play Output Buffer!"));
}
