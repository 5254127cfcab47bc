// SIGINT, SIGTERM, SIGHUP and the desktop session's end as the program's Quit: a signal handler
// writes one byte into a pipe, and the desktop's loop posts the quit event when it reads it, as
// the main window's close box does.
#pragma once

// Main thread, before any other thread exists: holds the signals back, so that one sent
// while the program starts waits for the handlers instead of ending it.
void HoldQuitSignals();
// Main thread, with the desktop open: installs the handlers and the session's request, then lets a held signal in. False when the pipe or a
// handler cannot be made (the signals then keep their default action).
bool InstallQuitSignals();
// Main thread: the default actions again and the pipe closed.
void RemoveQuitSignals();
