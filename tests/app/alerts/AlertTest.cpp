// Alerts and questions by code on the live desktop: the filter's keys, accepting items, codes
// without entry, file error texts, updates under an alert, and the data layer reaching them.
#include <QTest>

#include "app/alerts/AlertTables.h"
#include "app/alerts/Alerts.h"
#include "app/windows/Panes.h"
#include "app/windows/WindowActions.h"
#include "data/hooks/DataUiHooks.h"
#include "platform/ui/windows/Desktop.h"
#include "platform/ui/drawing/Ports.h"
#include "tests/app/AppFixture.h"

namespace {

void PostKey(uint8_t c, uint16_t modifiers = 0) {
  EventRecord key;
  key.what = kKeyDown;
  key.message = c;
  key.modifiers = modifiers;
  PostEvent(key);
}

// The number of alert windows shown so far (each alert makes and disposes one).
int gUpdatesSeen = 0;

TEST(AlertTables, TextsByCode) {
  EXPECT_STREQ(FindNoteAlert(7)->title, "Not enough memory available!");
  EXPECT_STREQ(FindNoteAlert(55)->text, "Reason: they point to a non existing Envelope.");
  EXPECT_STREQ(FindNoteAlert(95)->title, "Old File Format!");
  EXPECT_STREQ(FindQuestion(95)->title, "Old Vorn Setup");
  EXPECT_EQ(FindNoteAlert(13), nullptr);
  EXPECT_EQ(FindNoteAlert(99), nullptr);
  EXPECT_EQ(FindQuestion(7), nullptr);
  EXPECT_EQ(FindQuestion(34)->acceptingItem, 2);
  EXPECT_EQ(FindQuestion(12)->acceptingItem, 1);
  EXPECT_STREQ(LoadLibraryQuestionText(8), "Do you want to append to or replace the current Midi Sanpshot Library?");
  EXPECT_EQ(LoadLibraryQuestionText(6), nullptr);
  EXPECT_EQ(LoadLibraryQuestionText(9), nullptr);
  EXPECT_EQ(LoadLibraryQuestionText(-1), nullptr);
  struct Case {
    int err;
    const char* text;
  };
  for (const Case c : {Case{-43, "File not found!"}, Case{-123, "*Wrong volume type error!"}, Case{-50, "Unknown Error!"},
                       Case{-39, "Unknown Error!"}, Case{0, "Multiple File Errors!"}, Case{7, "Multiple File Errors!"},
                       Case{-32768, "Unknown Error!"}})
    EXPECT_STREQ(FileErrorText(c.err), c.text) << c.err;
}

TEST_F(AppTest, FilterKeysEndTheAlertWithTheirItem) {
  struct Case {
    uint8_t c;
    uint16_t modifiers;
    int code;
    bool answer;
  };
  const Case cases[] = {
      {13, 0, 12, true},               // Return: item 1 accepts "Create"
      {3, 0, 34, false},               // Enter: item 1 is "Cancel" here
      {27, 0, 34, true},               // Esc: item 2 "Remove" accepts
      {'.', kCommandKey, 44, true},    // Command-".": item 2
      {'d', kCommandKey, 12, false},   // Command-"d": item 3, which the question lacks: refused
      {13, 0, 53, true},               // Save
      {'d', kCommandKey, 53, false},   // Don't save
      {27, 0, 53, false},              // Cancel
  };
  for (const Case& c : cases) {
    PostKey(c.c, c.modifiers);
    EXPECT_EQ(QuestionByCode(c.code), c.answer) << int(c.c) << " code " << c.code;
  }
  // Command-"D" is not Command-"d": the question stays up until Return.
  PostKey('D', kCommandKey | kShiftKey);
  PostKey(13);
  EXPECT_EQ(RunSaveChangesAlert("Save Vorn Setup", "Do you want to save the current Setup?"), 1);
  PostKey(13);
  EXPECT_TRUE(LoadLibraryQuestionByKind(1));
  PostKey(27);
  EXPECT_FALSE(LoadLibraryQuestionByKind(3));
  EXPECT_FALSE(LoadLibraryQuestionByKind(6));  // asks nothing: the Return below stays queued
  EXPECT_FALSE(QuestionByCode(99));
  NoteAlertByCode(13);
  EventRecord event;
  EXPECT_FALSE(TakeInputEvent(event));
}

TEST_F(AppTest, UpdatesUnderAnAlertStayPendingBeforeTheProgramIsReady) {
  EventRecord event;
  while (TakeInputEvent(event)) {
  }
  for (int ready : {0}) {
    gAppReady = ready;
    const WindowRef w = gWindows[kZoneEditorWindow].window;
    SetPort(w);
    InvalRect(MakeRect(0, 0, 40, 40));
    PostKey(13);
    NoteAlertByCode(7);
    // Before the program is ready the invalid area is still pending, and comes next.
    ASSERT_TRUE(WaitNextEvent(event, 0));
    EXPECT_EQ(event.what == kUpdateEvent && static_cast<WindowRef>(event.message) == w, ready == 0);
    if (event.what == kUpdateEvent) UpdateWindowContents(event);
  }
}

TEST_F(AppTest, LongTextsWrapAndTheAlertGrows) {
  // The alert's key comes once it is drawn: then its image is saved.
  PostKey(13);
  NoteAlertByCode(73 + 0);  // no note 73: nothing shown
  EventRecord event;
  ASSERT_TRUE(TakeInputEvent(event));  // the Return is still queued
  PostKey(13);
  EXPECT_EQ(AskTwoButtonQuestion("Put sample file in Finder's Trash.",
                                 "Are you sure you want to move the selected sample(s) from the Sample Library into "
                                 "the Finder's trash? It can't be undone! And a longer text that needs several lines "
                                 "in the alert, so that the alert grows taller than its least height of 150.",
                                 "Cancel", "Yes"),
            1);
  EXPECT_TRUE(SaveDesktopImage((folder_.path + "/alert.png").c_str()));
}

TEST_F(AppTest, DataLayerReachesTheInstalledAlerts) {
  PostKey(27);
  EXPECT_FALSE(AskAppendOrReplace(2));  // Replace
  PostKey(13);
  EXPECT_TRUE(AskAppendOrReplace(2));
  PostKey(13);
  ReportFileError(-43);
  PostKey(13);
  EXPECT_TRUE(AskQuestion(43));
  PostKey(13);
  void* block = nullptr;
  FailNextAllocations(1);
  block = AllocClear(64);
  EXPECT_EQ(block, nullptr);
  EventRecord event;
  EXPECT_FALSE(TakeInputEvent(event));  // the alert took its Return
  // A size computed negative arrives huge and fails like an exhausted heap (the address
  // sanitizer stops the program on such a request instead of failing it).
#ifndef __SANITIZE_ADDRESS__
  PostKey(13);
  const long negative = -16;
  EXPECT_EQ(AllocClear(static_cast<size_t>(negative)), nullptr);
#endif
  block = AllocClear(64);
  ASSERT_NE(block, nullptr);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(static_cast<unsigned char*>(block)[i], 0);
  FreeMemory(block);
  FreeMemory(nullptr);
  (void)gUpdatesSeen;
}

}  // namespace
