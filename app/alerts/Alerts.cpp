// Alerts and questions by code, the three standard alert shapes and their common filter.
#include "app/alerts/Alerts.h"

#include <string>

#include "app/alerts/AlertTables.h"
#include "app/windows/Panes.h"
#include "data/codecs/MacRoman.h"
#include "data/setup/SetupSession.h"
#include "platform/ui/controls/Alerts.h"
#include "platform/ui/drawing/Cursors.h"

namespace {

// Must equal the code of the "Save Vorn Setup" row in the question table, or that question would
// appear with two buttons.
constexpr int kSaveSetupQuestion = 53;
constexpr int16_t kAppendItem = 1;
constexpr int16_t kSaveItem = 1;

// Runs a standard alert with Mac Roman texts and up to three buttons.
int16_t RunAlert(AlertKind kind, const char* title, const char* text, const char* first,
                 const char* second, const char* third) {
  // The converted strings are locals because the alert keeps only pointers to their characters;
  // they must outlive RunStandardAlert below.
  const std::string titleUtf8 = MacRomanToUtf8(title != nullptr ? title : "");
  const std::string textUtf8 = MacRomanToUtf8(text != nullptr ? text : "");
  const std::string labels[3] = {MacRomanToUtf8(first != nullptr ? first : "OK"),
                                 MacRomanToUtf8(second != nullptr ? second : ""),
                                 MacRomanToUtf8(third != nullptr ? third : "")};
  AlertDefinition alert;
  alert.kind = kind;
  alert.title = titleUtf8.c_str();
  alert.text = textUtf8.c_str();
  alert.buttons[0] = labels[0].c_str();
  // Null means no button, while an empty label still fills the slot. The test is therefore on the
  // argument, not on the converted string, which is empty in both cases.
  alert.buttons[1] = second != nullptr ? labels[1].c_str() : nullptr;
  alert.buttons[2] = second != nullptr && third != nullptr ? labels[2].c_str() : nullptr;
  alert.defaultItem = 1;
  alert.filter = AlertFilter;
  // Goes with the gAppReady test in AlertFilter: before the program is ready, neither path draws
  // other windows.
  alert.holdOtherUpdates = gAppReady == 0;
  return RunStandardAlert(alert);
}

}  // namespace

namespace {
int gLastNoteAlertCode = 0;
int gLastQuestionCode = 0;
}

int LastNoteAlertCode() { return gLastNoteAlertCode; }
int LastQuestionCode() { return gLastQuestionCode; }

void NoteAlertByCode(int code) {
  // Recorded before the lookup, so a code without an entry is remembered too.
  gLastNoteAlertCode = code;
  InitCursor();
  const NoteAlertEntry* entry = FindNoteAlert(code);
  if (entry != nullptr) RunNoteAlert(entry->title, entry->text, "OK");
}

bool QuestionByCode(int code) {
  gLastQuestionCode = code;
  const QuestionEntry* entry = FindQuestion(code);
  if (entry == nullptr) return false;
  // Cancel and Don't save both give false here; a caller that must tell them apart needs the item
  // from RunSaveChangesAlert.
  if (code == kSaveSetupQuestion) return RunSaveChangesAlert(entry->title, entry->text) == kSaveItem;
  return AskTwoButtonQuestion(entry->title, entry->text, entry->firstButton, entry->secondButton) ==
         entry->acceptingItem;
}

bool LoadLibraryQuestionByKind(int kind) {
  const char* text = LoadLibraryQuestionText(kind);
  if (text == nullptr) return false;
  // False stands for "Replace" as well as for a kind that is not asked about.
  return AskTwoButtonQuestion("Load Library", text, "Append", "Replace") == kAppendItem;
}

void FileErrorByCode(int osErr) {
  InitCursor();
  RunNoteAlert("File Error!", FileErrorText(osErr), "OK");
}

int16_t RunNoteAlert(const char* title, const char* text, const char* okText) {
  return RunAlert(AlertKind::kCaution, title, text, okText != nullptr ? okText : "OK", nullptr, nullptr);
}

int16_t AskTwoButtonQuestion(const char* title, const char* text, const char* firstButton,
                             const char* secondButton) {
  // A null second label becomes an empty one, so RunAlert still fills the second slot.
  return RunAlert(AlertKind::kCaution, title, text, firstButton, secondButton != nullptr ? secondButton : "",
                  nullptr);
}

int16_t RunSaveChangesAlert(const char* title, const char* text) {
  return RunAlert(AlertKind::kStop, title, text, "Save", "Cancel", "Don't save");
}

bool AlertFilter(DialogRef d, EventRecord& event, int16_t* itemHit) {
  if (event.what == kKeyDown || event.what == kAutoKey) {
    const auto c = static_cast<uint8_t>(event.message & kCharCodeMask);
    const bool command = (event.modifiers & kCommandKey) != 0;
    int16_t item = 0;
    // 13 is Return, 3 is Enter and 27 is Esc.
    if (c == 13 || c == 3) item = 1;
    else if (c == 27 || (command && c == '.')) item = 2;
    else if (command && c == 'd') item = 3;
    // Other keys are left unhandled, with itemHit untouched.
    if (item == 0) return false;
    FlashDialogItem(d, item);
    *itemHit = item;
    return true;
  }
  // The alert's own window is left out, so its update stays with the alert. False is returned even
  // after drawing, because an update never chooses an item.
  if (event.what == kUpdateEvent && static_cast<WindowRef>(event.message) != GetDialogWindow(d) &&
      gAppReady != 0)
    UpdateWindowContents(event);
  return false;
}
