// Inside platform/ui only: the Qt widgets, the window table and the port records behind the
// layer. Nothing outside platform/ includes this header (tests of the layer excepted).
#pragma once

#include <QColor>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPoint>
#include <QRegion>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include "platform/ui/events/Events.h"
#include "platform/ui/events/FileDrops.h"
#include "platform/ui/windows/Windows.h"

struct RegionRecord {
  QRegion region;
};

// Everything a port holds besides its image.
struct PortRecord {
  QImage image;           // the backing store, blitted on paint
  QPoint origin;          // local coordinates of the image's top-left pixel
  QRegion clip;           // local coordinates
  QPoint pen;             // local coordinates
  QSize penSize{1, 1};
  int16_t penMode = 8;
  int16_t penPattern = 0;
  QColor fore{0, 0, 0};
  QColor back{255, 255, 255};
  int16_t font = 0;
  int16_t size = 12;
  int16_t face = 0;
  QRegion updateRegion;   // image coordinates
  QRegion updatingRegion; // image coordinates: the clip from BeginUpdate to EndUpdate
  bool inUpdate = false;
};

// The content of a program window: shows the backing store and takes file drags.
class PortWidget : public QWidget {
 public:
  PortWidget(WindowRef w, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  WindowRef window_;
};

// A program window's frame; a close from anywhere but the program is refused.
class ProgramSubWindow : public QMdiSubWindow {
 public:
  explicit ProgramSubWindow(QWidget* parent);
  bool allowClose = false;

 protected:
  void closeEvent(QCloseEvent* event) override;
};

// The desktop window; its close box asks the program to quit.
class DesktopWindow : public QMainWindow {
 protected:
  void closeEvent(QCloseEvent* event) override;
};

struct UiWindowRecord {
  bool used = false;
  bool visible = false;
  WindowKind kind = WindowKind::kDocument;
  bool resizable = false;
  QSize minSize;
  QSize maxSize{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  ProgramSubWindow* frame = nullptr;
  PortWidget* content = nullptr;
  PortRecord port;
  FileDragHandler dragHandler = nullptr;
};

constexpr int kMaxUiWindows = 48;
extern UiWindowRecord gUiWindows[kMaxUiWindows];

struct DesktopRecord {
  bool ownsApplication = false;
  DesktopWindow* window = nullptr;
  QMdiArea* area = nullptr;
  QMenuBar* menuBar = nullptr;
  QObject* inputFilter = nullptr;
  QTimer* wakeTimer = nullptr;
  QTimer* nestedLoopTimer = nullptr;
};
extern DesktopRecord gDesktop;

// A valid, created window, or null.
UiWindowRecord* WindowRecordOf(WindowRef w);
// The current port's record, or null when there is none.
PortRecord* CurrentPort();
WindowRef CurrentPortWindow();
// Where drawing may reach in the port's image: its clip, and during an update the update region.
QRegion DrawableRegion(const PortRecord& port);
// Makes the backing store show what changed (image coordinates).
void ShowPortChange(WindowRef w, const QRect& changed);
// Gives a window's port an image of its content size, keeping what fits.
void ResizePortImage(UiWindowRecord& record, QSize size);

// Global (desktop window) coordinates of a widget's point.
QPoint ToGlobal(const QWidget* widget, QPoint p);
Point ToPoint(QPoint p);
QPoint ToQPoint(Point p);
QRect ToQRect(const Rect& r);
Rect ToRect(const QRect& r);

// The input filter's state and its queue helpers.
void InstallInputFilter();
void RemoveInputFilter();
void NoteMousePosition(QPoint global);
void ResetInputState();
// Posts a key-up held back to see whether X11 auto-repeat follows it, once its time passed.
void FlushHeldKeyUp(bool force);
uint64_t HeldKeyUpDeadline();
bool MouseEventQueued();
bool TakeQueuedMouseUp();
uint64_t MouseMoveCount();
uint64_t MouseMoveCountAtPress();

// The pump: lets Qt run, for at most `waitUs` when nothing is pending (0: only what is pending),
// then deletes what was deleted later and delivers file drags. With the fake clock, an idle
// wait with nothing arriving moves the clock by `waitUs` instead.
void PumpQt(uint64_t waitUs);

// File drags waiting to be delivered from the pump.
void QueueFileDrag(FileDragMessage message);
void DeliverFileDrags();

// The update event of the front-most window with a non-empty update region.
bool TakeUpdateEvent(EventRecord& event);

// Re-stacks the Qt frames after the program changed the window order.
void RestackWindows();
void ActivateDesktop();
void NoteCapsLockKey(bool pressed, uint32_t nativeModifiers);

// The menu table: one toolkit menu per id; its actions are the items, numbered by position.
struct MenuRecord {
  bool used = false;
  int16_t id = 0;
  bool inBar = false;
  QMenu* menu = nullptr;
};
constexpr int kMaxMenus = 96;
extern MenuRecord gMenus[kMaxMenus];
MenuRecord* MenuRecordOf(int16_t menuId);
void DisposeAllMenus();
// While a pop-up is followed its choice is its answer instead of an event; true when taken.
bool NotePopUpChoice(int16_t menuId, int16_t item);
// The style of every menu: the toolkit's own, with long menus scrolling instead of making columns.
QStyle* PopUpMenuStyle();
// The press that opened a pop-up was released in the pop-up: the desktop expects no mouse-up.
void ForgetMousePress();

// The outline of a drag while it is shown, in global coordinates.
bool DragOutlineShown();
QRect DragOutlineBounds();

// Adds the bundled fonts to the font database once (Text.cpp).
void LoadBundledFonts();
// Reports a missing resource once per kind and id on stderr, in debug builds only.
void ReportMissingOnce(const char* kind, int id);

// The toolkit's file dialogs and colour dialog made the program's (QtFileDialogs.cpp,
// QtColorPicker.cpp); `native` lets the toolkit use the desktop's own dialogs.
void InstallQtFileDialogs(bool native);
void InstallQtColorPicker(bool native);
