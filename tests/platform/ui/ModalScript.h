// Scripts for the toolkit's modal dialogs: each step waits until a modal widget of its class is
// up and the periodic task has run a given number of times, then acts on it from inside the
// dialog's own loop. The periodic task of these tests moves the fake clock one period per run.
#pragma once

#include <QWidget>
#include <functional>

// The periodic task of the scripted dialogs; counts its runs in ModalTaskRuns().
void InstallCountingTask();
int ModalTaskRuns();

// Queues a step for the modal widget that inherits `className`, run once the task ran at
// least `minRuns` times in all.
void WhenModal(const char* className, int minRuns, std::function<void(QWidget*)> step);
// Steps never taken (their dialog did not come up); clears the queue.
int TakeUnrunSteps();

// Types into the file dialog's name field and presses Return.
void TypeFileName(QWidget* fileDialog, const QString& text);
// Presses a key on the modal widget.
void PressKey(QWidget* widget, Qt::Key key);
