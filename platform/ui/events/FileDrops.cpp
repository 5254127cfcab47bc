// Desktop file drags on a window's port: Qt's drag events are only recorded here and handed to
// the window's handler from the event pump.
#include "platform/ui/events/FileDrops.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <utility>

#include "platform/ui/windows/QtDesktop.h"

namespace {

constexpr int kMaxPendingDrags = 64;
// A drag carries at most this many files; the rest are not looked at.
constexpr int kMaxDragItems = 4096;
// The system's longest path, terminator included.
constexpr int kMaxPathBytes = 4096;
FileDragMessage gPending[kMaxPendingDrags];
int gPendingCount = 0;

std::vector<std::string> LocalPaths(const QMimeData* data) {
  std::vector<std::string> paths;
  if (data == nullptr) return paths;
  const QList<QUrl> urls = data->urls();
  for (int i = 0; i < urls.size() && i < kMaxDragItems; ++i) {
    const QUrl& url = urls[i];
    // A file URL naming another host is a network share Qt would turn into "//host/...".
    const bool local = url.isLocalFile() && (url.host().isEmpty() || url.host() == "localhost");
    if (!local) continue;
    // Qt keeps even "localhost" as a share name: the path is taken alone.
    std::string path = (url.host().isEmpty() ? url.toLocalFile() : url.path(QUrl::FullyDecoded)).toStdString();
    if (path.empty() || path.size() >= kMaxPathBytes || path.find('\0') != std::string::npos) continue;
    paths.push_back(std::move(path));
  }
  return paths;
}

// Accepts a drag of local files over a window with a handler and records it.
bool Record(WindowRef w, FileDragPhase phase, const QDropEvent* event) {
  const UiWindowRecord* record = WindowRecordOf(w);
  if (record == nullptr || record->dragHandler == nullptr) return false;
  FileDragMessage message;
  message.phase = phase;
  message.window = w;
  message.paths = LocalPaths(event->mimeData());
  if (message.paths.empty()) return false;
  message.where = ToPoint(event->position().toPoint() + record->port.origin);
  message.fromInsideProgram = event->source() != nullptr;
  QueueFileDrag(std::move(message));
  return true;
}

}  // namespace

void SetFileDragHandler(WindowRef w, FileDragHandler handler) {
  UiWindowRecord* record = WindowRecordOf(w);
  if (record == nullptr) return;
  record->dragHandler = handler;
  record->content->setAcceptDrops(handler != nullptr);
}

void QueueFileDrag(FileDragMessage message) {
  // Moves come often: a move replaces a move still waiting for the same window.
  if (message.phase == FileDragPhase::kMove && gPendingCount > 0 &&
      gPending[gPendingCount - 1].phase == FileDragPhase::kMove &&
      gPending[gPendingCount - 1].window == message.window) {
    gPending[gPendingCount - 1] = std::move(message);
    return;
  }
  if (gPendingCount == kMaxPendingDrags) return;
  gPending[gPendingCount++] = std::move(message);
}

void DeliverFileDrags() {
  if (gPendingCount == 0) return;
  FileDragMessage taken[kMaxPendingDrags];
  const int count = gPendingCount;
  for (int i = 0; i < count; ++i) taken[i] = std::move(gPending[i]);
  gPendingCount = 0;
  for (int i = 0; i < count; ++i) {
    const UiWindowRecord* record = WindowRecordOf(taken[i].window);
    if (record != nullptr && record->dragHandler != nullptr) record->dragHandler(taken[i]);
  }
}

void PortWidget::dragEnterEvent(QDragEnterEvent* event) {
  if (Record(window_, FileDragPhase::kEnter, event)) event->acceptProposedAction();
}

void PortWidget::dragMoveEvent(QDragMoveEvent* event) {
  if (Record(window_, FileDragPhase::kMove, event)) event->acceptProposedAction();
}

void PortWidget::dragLeaveEvent(QDragLeaveEvent* event) {
  const UiWindowRecord* record = WindowRecordOf(window_);
  if (record == nullptr || record->dragHandler == nullptr) return;
  FileDragMessage message;
  message.phase = FileDragPhase::kLeave;
  message.window = window_;
  QueueFileDrag(std::move(message));
  event->accept();
}

void PortWidget::dropEvent(QDropEvent* event) {
  if (Record(window_, FileDragPhase::kDrop, event)) event->acceptProposedAction();
}
