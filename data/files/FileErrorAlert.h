// The plain alert that names a file-system error, used by the AIFF writers and the library
// checks (the general error alert of the window framework is another one). Main thread only.
#pragma once

// Shows the arrow cursor and, for one of the fifteen known codes, a note alert titled with its
// message; returns the alert's result. Any other code shows nothing and returns 0.
int ShowFileErrorAlert(int code);

// The message of a known code, or null.
const char* FileErrorAlertMessage(int code);
