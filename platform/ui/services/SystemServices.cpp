// The alert sound and the clipboard's text.
#include "platform/ui/services/SystemServices.h"

#include <QApplication>
#include <QClipboard>

namespace {
uint32_t gBeeps = 0;
int16_t gLastBeepDuration = 0;
}

void SysBeep(int16_t duration) {
  ++gBeeps;
  gLastBeepDuration = duration;
  // The counters above advance even without a QApplication; the sound needs one.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) QApplication::beep();
}

uint32_t SysBeepCount() { return gBeeps; }

int16_t SysBeepLastDuration() { return gLastBeepDuration; }

std::string GetClipboardText() {
  // Without an application object there is no clipboard to ask, and the text reads as empty.
  if (QGuiApplication::instance() == nullptr) return {};
  return QGuiApplication::clipboard()->text().toStdString();
}

void SetClipboardText(std::string_view utf8) {
  if (QGuiApplication::instance() == nullptr) return;
  // The length is passed because a string_view need not end in NUL.
  QGuiApplication::clipboard()->setText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}
