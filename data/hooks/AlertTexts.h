// The titles and texts of the note alerts and of the questions chosen by an alert code. The
// windows show them; without windows they are what the stand-ins print. Any thread may read.
#pragma once

struct AlertText {
  int code;
  const char* title;
  const char* text;
};

// The note alert of a code, or null for a code without one.
const AlertText* NoteAlertText(int code);
// The question of a code, or null for a code without one.
const AlertText* QuestionText(int code);
