// Installs the toolkit's file and colour dialogs.
#include "platform/ui/ToolkitDialogs.h"

#include "platform/ui/QtDesktop.h"

void InstallToolkitDialogs(bool nativeDialogs) {
  InstallQtFileDialogs(nativeDialogs);
  InstallQtColorPicker(nativeDialogs);
}
