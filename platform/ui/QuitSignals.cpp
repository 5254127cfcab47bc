// The self-pipe of the quit signals: the handler only writes, the notifier on the main thread
// turns the byte into the quit event. The desktop session's end comes as the same event.
#include "platform/ui/QuitSignals.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

#include "platform/ui/events/Events.h"
#include "platform/ui/windows/QtDesktop.h"

namespace {

constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

int gPipe[2] = {-1, -1};
QSocketNotifier* gNotifier = nullptr;
QMetaObject::Connection gSessionEnd;

// Signal context: write(2) is async-signal-safe; a full pipe already holds a quit.
void OnQuitSignal(int) {
  const int saved = errno;
  const char byte = 'q';
  [[maybe_unused]] const ssize_t n = ::write(gPipe[1], &byte, 1);
  errno = saved;
}

void ClosePipe() {
  for (int& fd : gPipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

sigset_t QuitSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kQuitSignals) sigaddset(&set, s);
  return set;
}

}  // namespace

void HoldQuitSignals() {
  const sigset_t set = QuitSignalSet();
  ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

bool InstallQuitSignals() {
  if (gNotifier != nullptr) return true;
  if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  gNotifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, gDesktop.window);
  QObject::connect(gNotifier, &QSocketNotifier::activated, [] {
    char bytes[16];
    bool quit = false;
    while (::read(gPipe[0], bytes, sizeof bytes) > 0) quit = true;
    if (quit) PostHighLevelEvent(kQuitMessage);
  });
  // The session asks the program to save its data before the desktop ends: that is a Quit,
  // with its own question about unsaved changes, answered in the program's loop.
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    gSessionEnd = QObject::connect(app, &QGuiApplication::commitDataRequest,
                                   [](QSessionManager&) { PostHighLevelEvent(kQuitMessage); });
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int s : kQuitSignals)
    if (::sigaction(s, &action, nullptr) != 0) {
      RemoveQuitSignals();
      return false;
    }
  const sigset_t set = QuitSignalSet();
  ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  return true;
}

void RemoveQuitSignals() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (int s : kQuitSignals) ::sigaction(s, &action, nullptr);
  const sigset_t set = QuitSignalSet();
  ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  QObject::disconnect(gSessionEnd);
  delete gNotifier;
  gNotifier = nullptr;
  ClosePipe();
}
