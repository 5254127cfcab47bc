// The colour picker on the toolkit's colour dialog, run over the desktop under the nested-loop
// guard so that the periodic task keeps running.
#include <QColor>
#include <QColorDialog>
#include <QString>

#include "platform/ui/services/ColorPicker.h"
#include "platform/ui/events/PeriodicTask.h"
#include "platform/ui/windows/QtDesktop.h"

namespace {

bool gNativeColorDialog = false;  // main thread only

bool QtGetColor(std::string_view prompt, const RGBColor& in, RGBColor& out) {
  if (gDesktop.window == nullptr) return false;
  const QColor start = QColor::fromRgba64(in.red, in.green, in.blue);
  QColorDialog dialog(start, gDesktop.window);
  dialog.setWindowTitle(QString::fromUtf8(prompt.data(), static_cast<qsizetype>(prompt.size())));
  dialog.setOption(QColorDialog::DontUseNativeDialog, !gNativeColorDialog);
  dialog.setWindowModality(Qt::ApplicationModal);
  bool accepted = false;
  {
    NestedLoopGuard guard;
    accepted = dialog.exec() == QDialog::Accepted;
  }
  if (!accepted) return false;
  const QColor chosen = dialog.selectedColor();
  // The dialog edits 8-bit channels: a colour that came back as it went in keeps its 16 bits.
  if (chosen.rgb() == start.rgb()) {
    out = in;
    return true;
  }
  const QRgba64 wide = chosen.rgba64();
  out = RGBColor{wide.red(), wide.green(), wide.blue()};
  return true;
}

}  // namespace

void InstallQtColorPicker(bool native) {
  gNativeColorDialog = native;
  SetColorPickerProc(QtGetColor);
}
