// Installs the toolkit's file and colour dialogs.
#include "platform/ui/services/ToolkitDialogs.h"

#include "platform/ui/windows/QtDesktop.h"

void InstallToolkitDialogs(bool nativeDialogs) {
  InstallQtFileDialogs(nativeDialogs);
  InstallQtColorPicker(nativeDialogs);
}
