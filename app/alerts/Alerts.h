// The alerts and questions of the window framework, on the platform's standard alert centred
// on the desktop with one filter. The file code reaches them through data/hooks (ShowAlert,
// AskQuestion, AskAppendOrReplace, ReportFileError, ...), whose hooks InstallWindowServices sets;
// these are the functions behind those hooks. Texts are Mac Roman bytes, shown as UTF-8.
#pragma once

#include <cstdint>

#include "platform/ui/controls/Dialogs.h"

// Main thread, every function below. Alerts are modal.

// The note alert of a code after restoring the arrow cursor; a code without entry shows nothing.
void NoteAlertByCode(int code);
// The code NoteAlertByCode was last given, 0 before any (tests).
int LastNoteAlertCode();
// The question of a code (53 asks whether to save); true when its accepting item was hit.
// A code without entry asks nothing and answers false.
bool QuestionByCode(int code);
// The code QuestionByCode was last given, 0 before any (tests).
int LastQuestionCode();
// "Load Library" for a library kind: true for "Append"; the Sample Library and unknown kinds
// ask nothing and answer false.
bool LoadLibraryQuestionByKind(int kind);
// "File Error!" with the text of a file result code, after restoring the arrow cursor.
void FileErrorByCode(int osErr);

// A caution alert with one button (okText, or "OK" when null); returns the item hit.
int16_t RunNoteAlert(const char* title, const char* text, const char* okText);
// A caution alert with a default first button and a second one; returns the item hit.
int16_t AskTwoButtonQuestion(const char* title, const char* text, const char* firstButton,
                             const char* secondButton);
// A stop alert with "Save" (1, default), "Cancel" (2) and "Don't save" (3); returns the item hit.
int16_t RunSaveChangesAlert(const char* title, const char* text);

// The filter of all of them: Return and Enter choose item 1, Esc and Command-"." item 2,
// Command-"d" item 3, each flashing the item; the alert ends with the item even when it has no
// such button (callers take every item but their accepting one as a refusal). Other windows'
// updates are drawn only once the program is ready (gAppReady); before, they stay pending.
bool AlertFilter(DialogRef d, EventRecord& event, int16_t* itemHit);
