// SIGINT and SIGTERM as the program's Quit: the handler writes one byte into a pipe, and the
// desktop's loop posts the quit event when it reads it, as the main window's close box does.
#pragma once

// Main thread, before any other thread exists: holds both signals back, so that one sent
// while the program starts waits for the handlers instead of ending it.
void HoldQuitSignals();
// Main thread, with the desktop open: installs both handlers, then lets a held signal in. False when the pipe or a
// handler cannot be made (the signals then keep their default action).
bool InstallQuitSignals();
// Main thread: the default actions again and the pipe closed.
void RemoveQuitSignals();
