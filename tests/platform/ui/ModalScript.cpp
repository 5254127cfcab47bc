// The step queue of scripted modal dialogs, driven by a 1 ms toolkit timer.
#include "tests/platform/ui/ModalScript.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <deque>
#include <string>

#include "platform/Clock.h"
#include "platform/ui/events/PeriodicTask.h"

namespace {

constexpr uint32_t kPeriodUs = 5000;

struct ModalStep {
  std::string className;
  int minRuns = 0;
  std::function<void(QWidget*)> act;
};

std::deque<ModalStep> gSteps;
int gRuns = 0;
QTimer* gStepTimer = nullptr;
bool gStepStarting = false;  // a step was taken and has not begun yet
int gWaits = 0;              // timer firings the front step waited with its dialog up

// A dialog up for this many firings without the task running enough is given up on.
constexpr int kMaxWaits = 2000;

void CountAndAdvance() {
  ++gRuns;
  AdvanceFakeClock(kPeriodUs);
}

void TryNextStep() {
  if (gStepStarting) return;
  if (gSteps.empty()) {
    gStepTimer->stop();
    return;
  }
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || !modal->isVisible() || !modal->inherits(gSteps.front().className.c_str()))
    return;
  if (gRuns < gSteps.front().minRuns) {
    if (++gWaits < kMaxWaits) return;
    ADD_FAILURE() << "the periodic task ran " << gRuns << " times while the dialog was up, not "
                  << gSteps.front().minRuns;
    gSteps.clear();
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    return;
  }
  gWaits = 0;
  ModalStep step = std::move(gSteps.front());
  gSteps.pop_front();
  // A step may open a nested dialog, and the toolkit does not fire a timer again while its
  // handler runs: the step runs from a timer of its own so that this one keeps firing.
  gStepStarting = true;
  QTimer::singleShot(0, [act = std::move(step.act), modal] {
    gStepStarting = false;
    act(modal);
  });
}

}  // namespace

void InstallCountingTask() {
  gRuns = 0;
  InstallPeriodicTask(CountAndAdvance, kPeriodUs);
  AdvanceFakeClock(kPeriodUs);
}

int ModalTaskRuns() { return gRuns; }

void WhenModal(const char* className, int minRuns, std::function<void(QWidget*)> step) {
  if (gStepTimer == nullptr) {
    gStepTimer = new QTimer(QApplication::instance());
    gStepTimer->setInterval(1);
    QObject::connect(gStepTimer, &QTimer::timeout, TryNextStep);
  }
  gSteps.push_back(ModalStep{className, minRuns, std::move(step)});
  gStepTimer->start();
}

int TakeUnrunSteps() {
  const int left = static_cast<int>(gSteps.size());
  gSteps.clear();
  gStepStarting = false;
  gWaits = 0;
  return left;
}

void TypeFileName(QWidget* fileDialog, const QString& text) {
  auto* field = fileDialog->findChild<QLineEdit*>("fileNameEdit");
  if (field == nullptr) return;
  field->setText(text);
  QTest::keyClick(field, Qt::Key_Return);
}

void PressKey(QWidget* widget, Qt::Key key) { QTest::keyClick(widget, key); }
