// Cursor images by id, shown on the desktop window, and moving the pointer.
#include "platform/ui/drawing/Cursors.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include "platform/ui/windows/QtDesktop.h"

namespace {

// Holds registered images in a small table and puts one on the desktop window. The setters only
// change the current id or the hidden flag and then call Apply, which works out the cursor from
// both. The id therefore survives hiding, and showing again brings the same cursor back.
struct CursorRecord {
  int16_t id = 0;
  QCursor cursor;
};
constexpr int kMaxCursors = 32;
CursorRecord gCursors[kMaxCursors];
int gCursorCount = 0;

constexpr int16_t kArrowId = -1;
constexpr int16_t kWatchId = -2;
int16_t gCurrentId = kArrowId;
bool gHidden = false;

QCursor CursorFor(int16_t id) {
  // The watch is matched before the table; an id found nowhere falls through to the arrow.
  if (id == kWatchId) return QCursor(Qt::WaitCursor);
  for (int i = 0; i < gCursorCount; ++i)
    if (gCursors[i].id == id) return gCursors[i].cursor;
  return QCursor(Qt::ArrowCursor);
}

void Apply() {
  // Without a window the state is still kept, and a later Apply uses it.
  if (gDesktop.window == nullptr) return;
  gDesktop.window->setCursor(gHidden ? QCursor(Qt::BlankCursor) : CursorFor(gCurrentId));
}

}  // namespace

bool RegisterCursor(int16_t id, const uint32_t* argb, int width, int height, int16_t hotH,
                    int16_t hotV) {
  // Both sides must be 1 to 256 pixels, checked before `argb` is read.
  if (argb == nullptr || width <= 0 || height <= 0 || width > 256 || height > 256) return false;
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, argb[y * width + x]);
  const QCursor cursor(QPixmap::fromImage(image), hotH, hotV);
  // Registering a known id replaces its image in place, so this works even when the table is full.
  for (int i = 0; i < gCursorCount; ++i) {
    if (gCursors[i].id != id) continue;
    gCursors[i].cursor = cursor;
    return true;
  }
  if (gCursorCount == kMaxCursors) return false;
  gCursors[gCursorCount++] = CursorRecord{id, cursor};
  return true;
}

void SetCursorById(int16_t id) {
  bool known = false;
  for (int i = 0; i < gCursorCount; ++i) known = known || gCursors[i].id == id;
  if (!known) ReportMissingOnce("cursor", id);
  gCurrentId = known ? id : kArrowId;
  Apply();
}

void InitCursor() {
  gCurrentId = kArrowId;
  Apply();
}

void SetWatchCursor() {
  gCurrentId = kWatchId;
  Apply();
}

void HideCursor() {
  // A flag, not a count: one ShowCursor undoes any number of HideCursor calls.
  gHidden = true;
  Apply();
}

void ShowCursor() {
  gHidden = false;
  Apply();
}

int16_t CurrentCursorId() { return gCurrentId; }

bool CursorHidden() { return gHidden; }

bool PointerFollowsMoves() {
  // Offscreen, the layer's position is the only pointer there is.
  const QString platform = QGuiApplication::platformName();
  return platform == "xcb" || platform == "offscreen" || platform == "minimal";
}

void MoveCursorTo(Point global) {
  // The reported position is updated on every platform, before the real pointer is moved where
  // that is possible.
  NoteMousePosition(ToQPoint(global));
  // Only X11 lets a program move the pointer; on Wayland and offscreen this is all there is.
  if (gDesktop.window != nullptr && QGuiApplication::platformName() == "xcb")
    QCursor::setPos(gDesktop.window->mapToGlobal(ToQPoint(global)));
}
