// The application event filter: turns Qt's mouse and key events on the desktop window into our
// event records and keeps the pointer and button state. It runs no program logic.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "platform/ui/events/CapsLock.h"
#include "platform/ui/windows/Desktop.h"
#include "platform/ui/events/Events.h"
#include "platform/ui/events/KeyTranslation.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/Clock.h"

namespace {

// X11 can report a held key's repeat as a real release and press with one timestamp: a release
// waits this long for such a press before it is posted as a key-up.
constexpr uint64_t kKeyUpHoldUs = 8000;

struct MouseState {
  QPoint global;             // last position seen, desktop window coordinates
  bool buttonDown = false;
  bool downOutstanding = false;  // a mouse-down was posted and its mouse-up not yet
  bool menuBarPress = false;     // the press went to the menu bar, which Qt handles
  uint64_t moves = 0;
  uint64_t movesAtPress = 0;
};
MouseState gMouse;

// Keys held, so that a key-up carries its key-down's message and a key-up without key-down
// (the press went to a pop-up) is dropped.
struct HeldKey {
  int key = 0;
  uint32_t message = 0;
};
constexpr int kMaxHeldKeys = 16;
HeldKey gHeldKeys[kMaxHeldKeys];
int gHeldKeyCount = 0;

struct PendingKeyUp {
  bool active = false;
  int key = 0;
  quint64 timestamp = 0;
  uint64_t deadline = 0;
  EventRecord event;
};
PendingKeyUp gPendingKeyUp;

HeldKey* FindHeldKey(int key) {
  for (int i = 0; i < gHeldKeyCount; ++i)
    if (gHeldKeys[i].key == key) return &gHeldKeys[i];
  return nullptr;
}

void ForgetHeldKey(int key) {
  for (int i = 0; i < gHeldKeyCount; ++i) {
    if (gHeldKeys[i].key != key) continue;
    gHeldKeys[i] = gHeldKeys[--gHeldKeyCount];
    return;
  }
}

bool IsModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
      return true;
    default:
      return false;
  }
}

EventRecord MakeEvent(uint16_t what, uint16_t modifiers) {
  EventRecord event;
  event.what = what;
  event.where = ToPoint(gMouse.global);
  event.modifiers = modifiers;
  return event;
}

bool HandleMouse(QMouseEvent* e) {
  const QPoint global = e->position().toPoint();
  NoteMousePosition(global);
  const bool anyButton = e->buttons() != Qt::NoButton;
  const uint16_t modifiers = TranslateModifiers(static_cast<uint32_t>(e->modifiers()), CapsLockDown());
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // A press with no other button held starts afresh: the release of a press on the menu
      // bar goes to the menu it opened, never here, and must not make this press the menu's.
      if (e->buttons() == e->button()) gMouse.menuBarPress = false;
      if (gMouse.menuBarPress || (!gMouse.downOutstanding && global.y() >= 0 &&
                                  global.y() < MenuBarHeight())) {
        gMouse.menuBarPress = true;
        return false;
      }
      gMouse.buttonDown = true;
      // Qt's double click is a plain press here: double clicks are decided by the program
      // from mouse-up times. One press posts one mouse-down, however Qt reports it.
      if (!gMouse.downOutstanding) {
        gMouse.downOutstanding = true;
        gMouse.movesAtPress = gMouse.moves;
        PostEvent(MakeEvent(kMouseDown, modifiers));
      }
      return true;
    case QEvent::MouseButtonRelease:
      if (gMouse.menuBarPress) {
        if (!anyButton) gMouse.menuBarPress = false;
        return false;
      }
      gMouse.buttonDown = anyButton;
      if (!anyButton && gMouse.downOutstanding) {
        gMouse.downOutstanding = false;
        PostEvent(MakeEvent(kMouseUp, modifiers));
      }
      return true;
    default:  // a move
      if (gMouse.menuBarPress) return false;
      return !(global.y() >= 0 && global.y() < MenuBarHeight() && !gMouse.buttonDown);
  }
}

bool HandleKey(QKeyEvent* e) {
  const int key = e->key();
  if (IsModifierKey(key)) {
    if (key == Qt::Key_CapsLock)
      NoteCapsLockKey(e->type() == QEvent::KeyPress, e->nativeModifiers());
    return true;
  }
  NoteCapsLockKey(false, e->nativeModifiers());
  const uint16_t modifiers = TranslateModifiers(static_cast<uint32_t>(e->modifiers()), CapsLockDown());
  if (e->type() == QEvent::KeyRelease) {
    if (e->isAutoRepeat()) return true;
    const HeldKey* held = FindHeldKey(key);
    if (held == nullptr) return true;
    FlushHeldKeyUp(true);
    gPendingKeyUp.active = true;
    gPendingKeyUp.key = key;
    gPendingKeyUp.timestamp = e->timestamp();
    gPendingKeyUp.deadline = Microseconds() + kKeyUpHoldUs;
    gPendingKeyUp.event = MakeEvent(kKeyUp, modifiers);
    gPendingKeyUp.event.message = held->message;
    return true;
  }
  const QString text = e->text();
  const char32_t typed = text.isEmpty() ? 0 : text.toUcs4().value(0);
  const uint8_t charCode = TranslateKey(key, typed, modifiers);
  const uint32_t message = charCode | ((e->nativeScanCode() & 0xFF) << 8);
  EventRecord event = MakeEvent(kKeyDown, modifiers);
  event.message = message;
  if (gPendingKeyUp.active && gPendingKeyUp.key == key) {
    if (gPendingKeyUp.timestamp == e->timestamp()) {
      // The release and this press are one auto-repeat.
      gPendingKeyUp.active = false;
      event.what = kAutoKey;
      PostEvent(event);
      return true;
    }
    // A new press soon after a real release: the release goes first and the key is no longer
    // held, so this press is not taken for a repeat.
    FlushHeldKeyUp(true);
  }
  // A press of a key already held is its repeat, whether or not Qt flags it so.
  HeldKey* held = FindHeldKey(key);
  if (held != nullptr) {
    event.what = kAutoKey;
  } else if (gHeldKeyCount < kMaxHeldKeys) {
    gHeldKeys[gHeldKeyCount++] = HeldKey{key, message};
  }
  PostEvent(event);
  return true;
}

// Another program took the keyboard: the releases of the keys still down will go there, so each
// gets its key-up here now (a note played by a held key would sound on otherwise).
void ReleaseHeldKeys() {
  FlushHeldKeyUp(true);
  const uint16_t modifiers = CurrentModifiers();
  for (int i = 0; i < gHeldKeyCount; ++i) {
    EventRecord event = MakeEvent(kKeyUp, modifiers);
    event.message = gHeldKeys[i].message;
    PostEvent(event);
  }
  gHeldKeyCount = 0;
}

class InputFilter : public QObject {
 protected:
  bool eventFilter(QObject* receiver, QEvent* e) override {
    if (gDesktop.window == nullptr) return false;
    const bool toDesktop = receiver == gDesktop.window->windowHandle();
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
        return toDesktop && HandleMouse(static_cast<QMouseEvent*>(e));
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        return toDesktop && HandleKey(static_cast<QKeyEvent*>(e));
      case QEvent::ShortcutOverride: {
        // The key handler sees every key first, Command keys included: shortcuts stay off
        // on the desktop, and menus show their keys in their text.
        const auto* widget = qobject_cast<QWidget*>(receiver);
        if (toDesktop || (widget != nullptr && widget->window() == gDesktop.window)) {
          e->accept();
          return true;
        }
        return false;
      }
      case QEvent::Wheel:
        return toDesktop;
      case QEvent::WindowDeactivate:
        if (receiver == gDesktop.window) ReleaseHeldKeys();
        return false;
      default:
        return false;
    }
  }
};

}  // namespace

void InstallInputFilter() {
  if (gDesktop.inputFilter != nullptr) return;
  gDesktop.inputFilter = new InputFilter;
  QCoreApplication::instance()->installEventFilter(gDesktop.inputFilter);
}

void RemoveInputFilter() {
  if (gDesktop.inputFilter == nullptr) return;
  QCoreApplication::instance()->removeEventFilter(gDesktop.inputFilter);
  delete gDesktop.inputFilter;
  gDesktop.inputFilter = nullptr;
}

void ResetInputState() {
  gMouse = MouseState{};
  gHeldKeyCount = 0;
  gPendingKeyUp = PendingKeyUp{};
}

void NoteMousePosition(QPoint global) {
  if (global != gMouse.global) ++gMouse.moves;
  gMouse.global = global;
}

uint64_t MouseMoveCount() { return gMouse.moves; }

uint64_t MouseMoveCountAtPress() { return gMouse.movesAtPress; }

void FlushHeldKeyUp(bool force) {
  if (!gPendingKeyUp.active) return;
  if (!force && Microseconds() < gPendingKeyUp.deadline) return;
  gPendingKeyUp.active = false;
  ForgetHeldKey(gPendingKeyUp.key);
  PostEvent(gPendingKeyUp.event);
}

uint64_t HeldKeyUpDeadline() { return gPendingKeyUp.active ? gPendingKeyUp.deadline : UINT64_MAX; }

bool Button() { return gMouse.buttonDown; }

void ForgetMousePress() {
  gMouse.buttonDown = false;
  gMouse.downOutstanding = false;
}

Point GetGlobalMouse() { return ToPoint(gMouse.global); }
