// The program's messages by number: the note alerts, the two-button questions, the Load
// Library question's texts and the texts of file-system error codes. Texts are Mac Roman bytes
// (all plain ASCII), used exactly as the program has always shown them.
#pragma once

#include <cstdint>

struct NoteAlertEntry {
  int16_t code;
  const char* title;
  const char* text;
};

struct QuestionEntry {
  int16_t code;
  const char* title;
  const char* text;
  const char* firstButton;   // item 1, the default
  const char* secondButton;  // item 2
  int16_t acceptingItem;
};

// The entry of a code, or null when the table has none (such codes show nothing).
const NoteAlertEntry* FindNoteAlert(int code);
const QuestionEntry* FindQuestion(int code);
// The Load Library question's text of a library kind; null for the Sample Library (6) and
// every kind that has no library file.
const char* LoadLibraryQuestionText(int kind);
// The text of a file result code: its own, "Unknown Error!" for other negative codes and
// "Multiple File Errors!" for 0 and above.
const char* FileErrorText(int osErr);
